/*
 * Sells dances from its own copy of the catalogue, so a tile's index is a position in
 * texturePlayer, while ownership and the worn mark are looked up in the player record by type. The
 * copy must be filled by beginBuild before tiles are built or an index is looked up. Wearing a
 * tile only marks its dance; unlocking goes to the record straight away.
 */
#include "shop/UIShopAnim.h"

#include "core/DataManager.h"
#include "runner/InputMove.h"
#include "shop/SkinItem.h"

namespace game {

namespace {
// The dance shop knows the ranges of pages 0 and 1.
constexpr int kLastRange = 1;

bool ownedInRecord(int type) {
  if (!DataManager::Instance) return false;
  for (const PlayerDance& d : DataManager::Instance->playerData.dances)
    if (d.type == type) return true;
  return false;
}

void play(const std::string& state) {
  if (InputMove::instance) InputMove::instance->Play_Dance(state);
}
}  // namespace

// Without a data owner the catalogue is empty and the shop has no tiles. The map is emptied too,
// so no tile of an earlier build stays findable by type.
void UIShopAnim::beginBuild() {
  texturePlayer = DataManager::Instance ? DataManager::Instance->dances : std::vector<PlayerDance>{};
  dicSkin.clear();
}

int UIShopAnim::catalogueSize() const { return static_cast<int>(texturePlayer.size()); }

std::string UIShopAnim::tileName(int index) const { return texturePlayer[static_cast<size_t>(index)].obj; }

void UIShopAnim::setUpTile(SkinItem& tile, int index, int page) {
  // Every dance tile wears the same background, whatever its page.
  constexpr int kDanceColour = 3;
  const PlayerDance& dance = texturePlayer[static_cast<size_t>(index)];
  tile.CreateNewAni(dance, nullptr, this, kDanceColour);
  dicSkin[dance.type] = &tile;
}

// Turns the record's worn dance into a catalogue index by matching types: with catalogue types 2,
// 7, 9 and type 7 worn, the result is 1. A worn dance the catalogue lacks is passed over, and 0 is
// the answer when nothing matches.
int UIShopAnim::wornInRecord() const {
  if (!DataManager::Instance) return 0;
  for (const PlayerDance& d : DataManager::Instance->playerData.dances)
    if (d.isEquip)
      for (size_t i = 0; i < texturePlayer.size(); ++i)
        if (texturePlayer[i].type == d.type) return static_cast<int>(i);
  return 0;
}

int UIShopAnim::openingPage() const { return PageOf(wornInRecord(), curTab, kLastRange); }

void UIShopAnim::showOnRunner(int index) {
  if (index >= 0 && static_cast<size_t>(index) < texturePlayer.size()) play(texturePlayer[static_cast<size_t>(index)].obj);
}

void UIShopAnim::showWornOnRunner() {
  if (InputMove::instance) InputMove::instance->Player_Dance_Equiped();
}

void UIShopAnim::wear(SkinItem& tile) {
  if (tile.skinDance) tile.skinDance->isEquip = true;
}

bool UIShopAnim::owned(const SkinItem& tile) const { return tile.skinDance && ownedInRecord(tile.skinDance->type); }

// Only ever lifts a lock: a dance the record does not own is left as it is.
void UIShopAnim::relock(SkinItem& tile) {
  if (!tile.skinDance || !ownedInRecord(tile.skinDance->type)) return;
  tile.skinDance->isLock = false;
  tile.Unlock();
}

void UIShopAnim::unlockInRecord(SkinItem& tile) {
  if (!tile.skinDance || !DataManager::Instance) return;
  // The mark comes off the earlier pick before the new one is set, so picking the same tile still
  // ends with it worn.
  if (skinPickedDefault && skinPickedDefault->skinDance) skinPickedDefault->skinDance->isEquip = false;
  tile.skinDance->isLock = false;
  tile.skinDance->isEquip = true;
  // Bought is worn at once: the record never holds two worn dances, even if the game ends with
  // the shop open.
  DataManager::Instance->Game_Add_Dance(*tile.skinDance);
  DataManager::Instance->Wear_Dance(*tile.skinDance);
}

int UIShopAnim::ownPrice(const SkinItem& tile) const { return tile.skinDance ? tile.skinDance->price : 0; }

void UIShopAnim::restoreWorn() {
  play("Idle");
  // The bounds check also covers an empty catalogue, where even index 0 has no entry.
  if (DataManager::Instance && skinDefault >= 0 && static_cast<size_t>(skinDefault) < texturePlayer.size())
    DataManager::Instance->Wear_Dance(texturePlayer[static_cast<size_t>(skinDefault)]);
}

}  // namespace game
