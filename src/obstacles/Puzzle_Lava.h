#pragma once
// Marks a lava piece. It acts through its "Puzzle_Lava" tag: the runner dies on touching it.
#include "engine/scene/Component.h"

namespace game {

class Puzzle_Lava : public engine::Component {};

}  // namespace game
