#pragma once
// A jump pad: the impulse it gives the runner. The loaders set `forceJump`; the runner reads it on
// contact and, when `isBuff` is off, stops dead before the impulse.
#include "engine/scene/Component.h"
#include "engine/core/Math.h"

namespace game {

class PuzzleJump : public engine::Component {
 public:
  engine::vec3 forceJump{0.0f};
  bool isBuff = true;

  void ReadFields(engine::FieldReader& f) override;
};

}  // namespace game
