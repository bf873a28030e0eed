#pragma once
// The skin shop: tiles from the skin table, the worn skin is the record's idCharSkin, three pages.
#include "shop/TableShop.h"

namespace game {

class UIShop : public TableShop<Data_CharSkin, CharSkin_Save> {
 protected:
  const std::vector<Data_CharSkin>& table(const DataManager& data) const override { return data.listCharSkin; }
  std::vector<CharSkin_Save>& saved(PlayerData& record) const override { return record.listCharSkin; }
  int& worn(PlayerData& record) const override { return record.idCharSkin; }
  int itemOf(const SkinItem& tile) const override { return tile.skinChar; }
  void clearLock(SkinItem& tile) const override { tile.isLockCharSkin = false; }

  std::string tileName(int index) const override;
  void setUpTile(SkinItem& tile, int index, int page) override;
  void showOnRunner(int index) override;
  int lastPage() const override { return 2; }
  int openingPage() const override { return 0; }
  int snapPage(float x) const override { return x >= -450.0f ? 0 : x >= -1350.0f ? 1 : 2; }
};

}  // namespace game
