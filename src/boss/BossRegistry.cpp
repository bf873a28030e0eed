/*
 * Ties the boss components to the type names that templates use for them, so a renamed string here
 * must be renamed in the templates too. The abstract BossStoneCheck is not registered, only its
 * two subclasses.
 */
#include "boss/AnimStoneMan.h"
#include "boss/BossStoneChecks.h"
#include "boss/BossStoneMan.h"
#include "boss/ScreenAttackBoss.h"
#include "core/GameComponents.h"
#include "engine/scene/Template.h"

namespace game {

void RegisterBossComponents() {
  engine::ComponentRegistry::Register<BossStoneMan>("BossStoneMan");
  engine::ComponentRegistry::Register<AnimStoneMan>("AnimStoneMan");
  engine::ComponentRegistry::Register<BossStoneCheckBox>("BossStoneCheckBox");
  engine::ComponentRegistry::Register<BossStoneCheckEnd>("BossStoneCheckEnd");
  engine::ComponentRegistry::Register<ScreenAttackBoss>("ScreenAttackBoss");
}

}  // namespace game
