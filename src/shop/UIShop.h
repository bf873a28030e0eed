#pragma once
// The skin shop: tiles from the skin table, the worn skin is the record's idCharSkin, three pages.
#include "shop/SubShop.h"

namespace game {

class UIShop : public SubShop {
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
  int lastPage() const override { return 2; }
  int openingPage() const override { return 0; }
  int snapPage(float x) const override { return x >= -450.0f ? 0 : x >= -1350.0f ? 1 : 2; }
};

}  // namespace game
