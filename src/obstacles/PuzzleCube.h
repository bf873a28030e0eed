#pragma once
// A tree block the runner chops through: each chop hides one piece and shakes the tree; the last one
// breaks the block and lets the runner go on.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "level/PoolingSystem.h"

namespace game {

class PuzzleCube : public engine::Component {
 public:
  int life = 1;
  int point = 1;
  float timeStart = 0.0f;
  float timeLife = 0.4f;
  float forcePush = 0.0f;
  engine::Ref<engine::Transform> transTree;
  engine::Ref<engine::Transform> transStart;
  std::vector<engine::Ref<engine::GameObject>> treePart;
  int countHit = 0;
  EnumPrefab idFx = EnumPrefab::Fx_Explosive;

  static constexpr float kShakeStep = 0.1f;
  static constexpr float kShakeTime = 0.1f;

  void OnEnable() override;
  void Start() override;
  void ReadFields(engine::FieldReader& f) override;

  void Life_Reduce(std::function<void()> _actionEnd, std::function<void()> _actionStart);
  void Break();
  void Reload();

 private:
  engine::Routine IE_Shake();
  void startShake();
  void showFx();
  engine::Coroutine shake_;
  bool shaking_ = false;
  engine::vec3 shakeHome_{0.0f};  // where the tree stood before the running shake began
};

}  // namespace game
