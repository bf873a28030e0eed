/*
 * One shared trigger test filters for the player's tag and a set boss; the subclasses only choose
 * which step of the fight follows.
 */
#include "boss/BossStoneChecks.h"

#include "boss/BossStoneMan.h"
#include "core/GameTables.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Template.h"

namespace game {

void BossStoneCheck::ReadFields(engine::FieldReader& f) { f.ReadRef("boss", boss); }

void BossStoneCheck::OnTriggerEnter(engine::Collider& other) {
  if (boss && other.CompareTag(Tag::Player)) reached(*boss);
}

void BossStoneCheckBox::reached(BossStoneMan& giant) { giant.Action_Start(); }

void BossStoneCheckEnd::reached(BossStoneMan& giant) { giant.Action_End(); }

}  // namespace game
