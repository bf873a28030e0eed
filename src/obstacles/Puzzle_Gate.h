#pragma once
// A gate opened by a floor button. A first meeting stops the runner for a short cinematic of the
// button press and the opening; afterwards the gate just opens as the runner passes.
#include <functional>

#include "engine/scene/GameObject.h"
#include "obstacles/Puzzle.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class Puzzle_Gate : public Puzzle {
 public:
  engine::Ref<engine::Animator> animTNT;
  engine::Ref<engine::Transform> transTnt;
  engine::Ref<engine::Collider> hitBox;
  engine::Ref<engine::Transform> gateL, gateR;
  std::function<void()> action;

  // Where the floor button rests while the gate is closed.
  static constexpr float kButtonHeight = 0.157f;
  static constexpr float kButtonPress = 0.1f;

  void OnEnable() override;
  void ReadFields(engine::FieldReader& f) override;
  void Hit(std::function<void()> _action, bool _isVideo) override;

 private:
  engine::Routine IE_Showcase();
  void pressButton();
  void openGate();
};

}  // namespace game
