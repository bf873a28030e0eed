#pragma once
// The building screen after a finished structure: counts to 100 %, pays the hammers towards the next
// home-island structure and offers to go and build there (or a video for the missing hammers).
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace game {

class EndGameToBuild : public engine::Component {
 public:
  engine::Ref<engine::Text> txtRatio;
  engine::Ref<engine::Text> txtFill;
  engine::Ref<engine::Image> imgFill;
  engine::Ref<engine::GameObject> btnBuild, btnContinue, buildFill, buildAds, btnNoThank;
  engine::Ref<engine::Text> txtHammerAdd;
  int hammerAdd = 0;

  // Hammers paid for every finished structure.
  static constexpr int kHammerReward = 5;

  void ReadFields(engine::FieldReader& f) override;

  void Show(int _lv);
  void Button_Build();
  void Button_Ads();
  void Button_Continue();
  void Ads_Complete();

  // The hammers needed for the next home-island structure.
  static int HammerTarget();

 private:
  engine::Routine IE_Show();
  engine::Routine IE_AdsComplete();
  void showHammers(int hammers, int target);
};

}  // namespace game
