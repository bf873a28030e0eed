#include "shop/UIShop.h"

#include "core/DataManager.h"
#include "runner/InputMove.h"
#include "shop/SkinItem.h"

namespace game {

namespace {
DataManager& data() { return *DataManager::Instance; }
}  // namespace

int UIShop::catalogueSize() const { return DataManager::Instance ? static_cast<int>(data().listCharSkin.size()) : 0; }

std::string UIShop::tileName(int index) const { return data().listCharSkin[static_cast<size_t>(index)].nameCharSkin; }

void UIShop::setUpTile(SkinItem& tile, int index, int page) { tile.CreateNew(index, this, nullptr, page); }

int UIShop::wornInRecord() const { return DataManager::Instance ? data().playerData.idCharSkin : 0; }

void UIShop::showOnRunner(int index) {
  if (InputMove::instance) InputMove::instance->Skin_Load(index);
}

void UIShop::wear(SkinItem& tile) { data().playerData.idCharSkin = tile.skinChar; }

void UIShop::unlockInRecord(SkinItem& tile) {
  tile.isLockCharSkin = false;
  PlayerData& r = data().playerData;
  r.idCharSkin = tile.skinChar;
  if (static_cast<size_t>(tile.skinChar) < r.listCharSkin.size()) r.listCharSkin[static_cast<size_t>(tile.skinChar)].isUnlock = true;
}

int UIShop::ownPrice(const SkinItem& tile) const { return data().listCharSkin[static_cast<size_t>(tile.skinChar)].costUnlock; }

void UIShop::restoreWorn() {
  showOnRunner(skinDefault);
  if (DataManager::Instance) data().playerData.idCharSkin = skinDefault;
}

}  // namespace game
