#include "core/GameComponents.h"
#include "engine/scene/Template.h"
#include "obstacles/PuzzleJump.h"

namespace game {

void RegisterObstacleComponents() {
  engine::ComponentRegistry::Register<PuzzleJump>("PuzzleJump");
}

}  // namespace game
