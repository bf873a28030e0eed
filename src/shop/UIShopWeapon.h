#pragma once
// The weapon shop: tiles from the weapon table, the worn weapon is the record's idWeapon; it opens on
// the worn weapon's page, pages up to 1 and keeps page 2 for its notice.
#include "shop/SubShop.h"

namespace game {

class UIShopWeapon : public SubShop {
 public:
  // Shows the worn weapon on the runner again.
  void ReLoad();

 protected:
  int catalogueSize() const override;
  std::string tileName(int index) const override;
  void setUpTile(SkinItem& tile, int index, int page) override;
  int wornInRecord() const override;
  void showOnRunner(int index) override;
  void wear(SkinItem& tile) override;
  void unlockInRecord(SkinItem& tile) override;
  int ownPrice(const SkinItem& tile) const override;
  void restoreWorn() override;
  int lastPage() const override { return 1; }
  int noticePage() const override { return 2; }
  int openingPage() const override;
  int snapPage(float x) const override { return x >= -450.0f ? 0 : x >= -1350.0f ? 1 : curTab; }
};

}  // namespace game
