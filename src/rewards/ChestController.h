#pragma once
// The chest room, opened with three keys after a level: each key opens one chest for a gold prize; the
// best reward on offer is a locked skin, given by one chest only in the very first room or after the key
// video (three more keys, once per room); then a continue control leads back to the main menu.
#include <vector>

#include "core/Tables.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
}

namespace game {

class ChestLucky;

class ChestController : public engine::Component {
 public:
  static constexpr int kRoomKeys = 3;

  S_ChestReward rewardDefine;
  engine::Ref<engine::Image> bestReward;
  engine::Ref<engine::GameObject> bestRewardGold;
  int curKey = kRoomKeys;
  std::vector<engine::Ref<ChestLucky>> lstChest;
  engine::Ref<engine::GameObject> keyParent;
  std::vector<engine::Ref<engine::GameObject>> lstkey;
  engine::Ref<engine::GameObject> btnAction;
  engine::Ref<engine::GameObject> btnContinue;
  int openSpecial = 1000;
  bool isGetSpecial = false;
  int skin = -1;
  bool isViewAds = false;

  void ReadFields(engine::FieldReader& f) override;

  void Open(bool isSpecial);
  void Open() { Open(false); }
  bool CheckCanOpen() const { return curKey > 0; }
  void DegKey();
  void RandomReward(bool isSpecial);
  void GetLuckyReward(const S_ChestRewardInfo& rw, int value, bool isSpecial);
  void GetOutfitOffer();
  void ShowAdsButton();
  void ShowContinueBtn();
  void OnShowAds();
  void OnShowAdsDone();
  void Cancel();

  // The skin on offer can still be won: one is on offer, it is still locked and it has an icon.
  bool CanGiveSkin() const;
  // The picture of the skin on offer, nullptr when none is.
  engine::TexturePtr SkinOnOfferPicture() const;

 private:
  engine::Routine IE_Hint();
  void startHint();
  void showKeys(int count);
};

}  // namespace game
