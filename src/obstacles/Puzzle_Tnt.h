#pragma once
// A floor button that sets off a charge under the runner. It always kills, and it forgets that it was
// met so that the next try shows the cinematic again.
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "obstacles/Puzzle.h"

namespace engine {
class Animator;
}

namespace game {

class Puzzle_Tnt : public Puzzle {
 public:
  engine::Ref<engine::Animator> animTNT;
  engine::Ref<engine::GameObject> objTnt;
  engine::Ref<engine::Transform> transTnt;
  std::function<void()> action;

  void Awake() override;
  void OnEnable() override;
  void ReadFields(engine::FieldReader& f) override;
  void Hit(std::function<void()> _action, bool _isVideo) override;
  // Raised by the fuse animation when the fuse has burnt down.
  void Event_End();

 private:
  engine::Routine IE_Hit();
  engine::Routine IE_Explode();
  engine::vec3 buttonRest_{0.0f};  // the button's authored local position, restored on reuse
};

}  // namespace game
