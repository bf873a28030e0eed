#pragma once
// A crushing dam: every tree block it stays pressed against breaks.
#include "engine/scene/Component.h"

namespace game {

class DeadDam : public engine::Component {
 public:
  void OnCollisionStay(const engine::Collision& c) override;
};

}  // namespace game
