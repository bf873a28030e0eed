/*
 * Makes the two enemy types and the arrow known to the component registry by name; their shared
 * base EnemyController is not registered here.
 */
#include "core/GameComponents.h"
#include "enemies/ArcherEnemy.h"
#include "enemies/Bullet.h"
#include "enemies/WalkingEnemy.h"
#include "engine/scene/Template.h"

namespace game {

void RegisterEnemyComponents() {
  engine::ComponentRegistry::Register<WalkingEnemy>("WalkingEnemy");
  engine::ComponentRegistry::Register<ArcherEnemy>("ArcherEnemy");
  engine::ComponentRegistry::Register<Bullet>("Bullet");
}

}  // namespace game
