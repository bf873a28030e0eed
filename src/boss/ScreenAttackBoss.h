#pragma once
// The boss tapping screen: every new touch charges the bomb the runner holds, the charge drains a
// little every frame, and a full charge hides the screen and has the runner throw the bomb.
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
}

namespace game {

class ScreenAttackBoss : public engine::Component {
 public:
  bool isAttack = false;
  std::function<void()> action;
  engine::Ref<engine::Image> imgFill;
  float fillAmount = 0.0f;
  engine::Ref<engine::GameObject> bullet;
  float timeRemove = 0.0f;

  static constexpr float kDrainPerFrame = 0.001f;
  static constexpr float kPerTouch = 0.05f;

  void Update() override;
  void ReadFields(engine::FieldReader& f) override;

  void Show(std::function<void()> _action);

 private:
  void showFill();
  engine::vec3 bulletScale_{1.0f};
};

}  // namespace game
