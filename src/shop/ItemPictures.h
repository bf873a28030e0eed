#pragma once
// Pictures of what the player can own or win, drawn from the 3D models the first time they are asked
// for and kept: a skin is the runner's figure dressed in it, a weapon its model, a dance the figure in its pose, a prize its icon
// description. Headless nothing draws pixels: the pictures are clear, and the panels show them anyway.
// A picture holds the pixels of the largest place it is shown at, no more: every item has a small one
// for the shop's tiles, kept for the whole run; the large one of a skin or weapon is kept only while it
// is a reward on its way (DrawRewardPicturesAhead), as the reward panels show one item at a time.
#include "core/PlayerData.h"
#include "core/Tables.h"
#include "engine/render/Texture.h"

namespace game {

enum class PictureSize {
  Small,  // a shop tile, the chest room's best prize
  Large,  // the unlock and claim panels' one item
};

// The runner's figure wearing skin `skin` (index in the skin table); nullptr for one not in the
// table, and for a skin the table gives no icon unless `evenWithoutIcon` (a shop tile shows every
// item it sells).
engine::TexturePtr SkinPicture(int skin, bool evenWithoutIcon = false, PictureSize size = PictureSize::Small);
// Weapon `weapon`'s model in the table's colours; nullptr as for skins.
engine::TexturePtr WeaponPicture(int weapon, bool evenWithoutIcon = false, PictureSize size = PictureSize::Small);
// Draws the large pictures of the rewards the next reward panels will show, as far as they are known
// now (the skin the record is bringing closer, the weapon on offer), and lets go of every other large
// picture; one already drawn costs nothing. Called while a level's start screen waits (the first one
// behind the loading screen), so that a panel finds its picture drawn when it opens.
void DrawRewardPicturesAhead();
// The runner's figure caught in a pose of `dance` (its state, half a second in); nullptr when the
// figure cannot be posed.
engine::TexturePtr DancePicture(const PlayerDance& dance);
// A block model ({"render": "model", "model": ...}) or a procedural texture ({"pattern": ...});
// nullptr, and one log line naming the description, when it cannot be drawn.
engine::TexturePtr IconPicture(const TextureDescription& icon);

}  // namespace game
