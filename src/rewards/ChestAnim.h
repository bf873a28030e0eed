#pragma once
// The burst of a chest opening, shown when the open animation reaches it.
#include "engine/scene/GameObject.h"

namespace game {

class ChestAnim : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objFx;

  void Awake() override;
  void OnEnable() override;
  void ReadFields(engine::FieldReader& f) override;

  void Event_Show();
};

}  // namespace game
