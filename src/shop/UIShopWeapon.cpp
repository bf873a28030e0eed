#include "shop/UIShopWeapon.h"

#include "core/DataManager.h"
#include "runner/InputMove.h"
#include "shop/SkinItem.h"

namespace game {

namespace {
DataManager& data() { return *DataManager::Instance; }
// The pages whose range the weapon shop knows: 0 to 3.
constexpr int kLastRange = 3;
}  // namespace

void UIShopWeapon::ReLoad() { showOnRunner(skinDefault); }

int UIShopWeapon::catalogueSize() const { return DataManager::Instance ? static_cast<int>(data().listWeapon.size()) : 0; }

std::string UIShopWeapon::tileName(int index) const { return data().listWeapon[static_cast<size_t>(index)].nameWeapon; }

void UIShopWeapon::setUpTile(SkinItem& tile, int index, int page) { tile.CreateNewWeapon(index, nullptr, this, page); }

int UIShopWeapon::wornInRecord() const { return DataManager::Instance ? data().playerData.idWeapon : 0; }

int UIShopWeapon::openingPage() const { return PageOf(wornInRecord(), curTab, kLastRange); }

void UIShopWeapon::showOnRunner(int index) {
  if (InputMove::instance) InputMove::instance->Weapon_Load_New(index);
}

void UIShopWeapon::wear(SkinItem& tile) { data().playerData.idWeapon = tile.skinWeapon; }

void UIShopWeapon::unlockInRecord(SkinItem& tile) {
  tile.isLockWeaponSkin = false;
  PlayerData& r = data().playerData;
  r.idWeapon = tile.skinWeapon;
  if (static_cast<size_t>(tile.skinWeapon) < r.listWeapon.size()) r.listWeapon[static_cast<size_t>(tile.skinWeapon)].isUnlock = true;
}

int UIShopWeapon::ownPrice(const SkinItem& tile) const { return data().listWeapon[static_cast<size_t>(tile.skinWeapon)].costUnlock; }

void UIShopWeapon::restoreWorn() {
  showOnRunner(skinDefault);
  if (DataManager::Instance) data().playerData.idWeapon = skinDefault;
}

}  // namespace game
