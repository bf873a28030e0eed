#pragma once
// The big chest that ends some levels: the runner knocks on it five times and it opens.
#include <functional>

#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
}

namespace game {

class Chest : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  bool autoBuild = false;

  static constexpr int kKnocks = 5;
  static constexpr float kKnockTime = 0.4f;

  void OnEnable() override;
  void ReadFields(engine::FieldReader& f) override;

  void AutoBuilder(std::function<void()> _action);

 private:
  engine::Routine IE_Knock(std::function<void()> _action);
};

}  // namespace game
