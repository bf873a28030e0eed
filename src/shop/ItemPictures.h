#pragma once
// Pictures of what the player can own or win, drawn from the 3D models the first time they are asked
// for and kept: a skin is the runner's figure dressed in it, a weapon its model, a dance the figure in its pose, a prize its icon
// description. Headless nothing draws pixels: the pictures are clear, and the panels show them anyway.
#include "core/PlayerData.h"
#include "core/Tables.h"
#include "engine/render/Texture.h"

namespace game {

// The runner's figure wearing skin `skin` (index in the skin table); nullptr for one not in the
// table, and for a skin the table gives no icon unless `evenWithoutIcon` (a shop tile shows every
// item it sells).
engine::TexturePtr SkinPicture(int skin, bool evenWithoutIcon = false);
// Weapon `weapon`'s model in the table's colours; nullptr as for skins.
engine::TexturePtr WeaponPicture(int weapon, bool evenWithoutIcon = false);
// The runner's figure caught in a pose of `dance` (its state, half a second in); nullptr when the
// figure cannot be posed.
engine::TexturePtr DancePicture(const PlayerDance& dance);
// A block model ({"render": "model", "model": ...}) or a procedural texture ({"pattern": ...});
// nullptr, and one log line naming the description, when it cannot be drawn.
engine::TexturePtr IconPicture(const TextureDescription& icon);

}  // namespace game
