#pragma once
// Keeps its object across scene loads in test builds only; elsewhere the object removes itself.
#include "engine/scene/GameObject.h"

namespace game {

class DontDestroy : public engine::Component {
 public:
  bool isTest = false;

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;
};

}  // namespace game
