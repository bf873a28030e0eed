#pragma once
// Hands its own object back to the pool `time` seconds after each activation. The wait belongs to the
// object: deactivating it earlier ends the wait, and the next activation starts a new one.
#include "engine/scene/Component.h"

namespace game {

class AutoDestroy : public engine::Component {
 public:
  float time = 2.0f;

  void OnEnable() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  engine::Routine IE_Return();
};

}  // namespace game
