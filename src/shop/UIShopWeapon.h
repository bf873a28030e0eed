#pragma once
// The weapon shop: tiles from the weapon table, the worn weapon is the record's idWeapon; it opens on
// the worn weapon's page, pages up to 1 and keeps page 2 for its notice.
#include "shop/TableShop.h"

namespace game {

class UIShopWeapon : public TableShop<WeaponData, Weapon_Save> {
 public:
  // Shows the worn weapon on the runner again.
  void ReLoad();

 protected:
  const std::vector<WeaponData>& table(const DataManager& data) const override { return data.listWeapon; }
  std::vector<Weapon_Save>& saved(PlayerData& record) const override { return record.listWeapon; }
  int& worn(PlayerData& record) const override { return record.idWeapon; }
  int itemOf(const SkinItem& tile) const override { return tile.skinWeapon; }
  void clearLock(SkinItem& tile) const override { tile.isLockWeaponSkin = false; }

  std::string tileName(int index) const override;
  void setUpTile(SkinItem& tile, int index, int page) override;
  void showOnRunner(int index) override;
  int lastPage() const override { return 1; }
  int noticePage() const override { return 2; }
  int openingPage() const override;
  int snapPage(float x) const override { return x >= -450.0f ? 0 : x >= -1350.0f ? 1 : curTab; }
};

}  // namespace game
