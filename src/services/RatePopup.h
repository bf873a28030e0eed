#pragma once
// The five-star rating prompt. Every opening starts with no star lit and the confirm button locked; a
// tapped star lights it and those left of it. Confirming five stars opens the product's store page
// (the iOS or the Android one, as the ad wrapper's platform flag says); any rating ends with the
// thank-you clip, whose end closes the popup.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace game {

class RatePopup : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> starOn;  // the lit stars, left to right
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Button> btnSure;
  int _startChoose = 0;

  // Per-product settings (content/settings.json).
  std::string storePageAndroid;
  std::string storePageIOS;

  static constexpr int kStars = 5;

  void Awake() override;
  void OnEnable() override;
  void ReadFields(engine::FieldReader& f) override;

  void OnClick(int t);
  void Sure();
  void ShowThank();
  void Hide();

 private:
  void lightStars(int count);
};

}  // namespace game
