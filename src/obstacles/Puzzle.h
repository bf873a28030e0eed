#pragma once
// The button puzzles the runner sets off by walking into them: a gate that opens and a charge that
// blows up. The runner finds the puzzle by its "Puzzle" tag and calls Hit with its "take" animation.
#include <functional>

#include "engine/scene/GameObject.h"

namespace game {

class Puzzle : public engine::Component {
 public:
  bool isHit = false;

  // `_isVideo`: the first meeting with a puzzle of this name, shown as a cinematic.
  virtual void Hit(std::function<void()> _action, bool _isVideo);
};

}  // namespace game
