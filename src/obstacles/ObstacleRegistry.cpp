/*
 * Enters nine obstacle classes in the engine's component registry, each under a string equal to
 * its class name. The strings are written by hand, so renaming a class does not change its
 * registered name. The base class Puzzle has no entry; its gate and charge subclasses have their
 * own.
 */
#include "core/GameComponents.h"
#include "engine/scene/Template.h"
#include "obstacles/BulletPlayer.h"
#include "obstacles/DeadDam.h"
#include "obstacles/PuzzleCube.h"
#include "obstacles/PuzzleJump.h"
#include "obstacles/Puzzle_Gate.h"
#include "obstacles/Puzzle_Lava.h"
#include "obstacles/Puzzle_Tnt.h"
#include "obstacles/Stone.h"
#include "obstacles/Trap_CollumRandom.h"

namespace game {

void RegisterObstacleComponents() {
  engine::ComponentRegistry::Register<BulletPlayer>("BulletPlayer");
  engine::ComponentRegistry::Register<PuzzleJump>("PuzzleJump");
  engine::ComponentRegistry::Register<Puzzle_Gate>("Puzzle_Gate");
  engine::ComponentRegistry::Register<Puzzle_Tnt>("Puzzle_Tnt");
  engine::ComponentRegistry::Register<PuzzleCube>("PuzzleCube");
  engine::ComponentRegistry::Register<Puzzle_Lava>("Puzzle_Lava");
  engine::ComponentRegistry::Register<DeadDam>("DeadDam");
  engine::ComponentRegistry::Register<Stone>("Stone");
  engine::ComponentRegistry::Register<Trap_CollumRandom>("Trap_CollumRandom");
}

}  // namespace game
