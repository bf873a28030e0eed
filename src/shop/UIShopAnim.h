#pragma once
// The dance shop: tiles from the dance catalogue, the worn dance is the record's owned dance marked
// isEquip; one page of tiles, page 1 for its notice, no next button and no drag paging. A worn dance
// reaches the record when the shop closes; an unlocked one at once.
#include <map>
#include <vector>

#include "core/PlayerData.h"
#include "shop/SubShop.h"

namespace game {

class UIShopAnim : public SubShop {
 public:
  std::vector<PlayerDance> texturePlayer;   // the catalogue the tiles were built from
  std::map<int, engine::Ref<SkinItem>> dicSkin;  // tile by Dance_Type

 protected:
  void beginBuild() override;
  int catalogueSize() const override;
  std::string tileName(int index) const override;
  void setUpTile(SkinItem& tile, int index, int page) override;
  int wornInRecord() const override;
  void showOnRunner(int index) override;
  void showWornOnRunner() override;
  void wear(SkinItem& tile) override;
  void unlockInRecord(SkinItem& tile) override;
  int ownPrice(const SkinItem& tile) const override;
  bool owned(const SkinItem& tile) const override;
  void relock(SkinItem& tile) override;
  void restoreWorn() override;
  int lastPage() const override { return 1; }
  bool showsNext() const override { return false; }
  int noticePage() const override { return 1; }
  int openingPage() const override;
  int snapPage(float) const override { return curTab; }
};

}  // namespace game
