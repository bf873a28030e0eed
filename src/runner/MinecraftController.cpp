/*
 * Binds the event names of the animation clips to handlers that pass each one on to the runner, so
 * game actions happen at the moment the clip reaches them. Awake finds the runner and then
 * registers the names; without a runner the handlers do nothing.
 */
#include "runner/MinecraftController.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/scene/Template.h"
#include "runner/InputMove.h"

namespace game {

void MinecraftController::ReadFields(engine::FieldReader& f) { f.ReadRef("player", player); }

void MinecraftController::Awake() {
  // A runner set through the fields wins; the search through the parents is only the fallback.
  if (!player) player = gameObject()->GetComponentInParent<InputMove>();
  // The handler is captured by value, as the stored callback outlives this call.
  auto relay = [this](const char* event, void (MinecraftController::*handler)()) {
    engine::RegisterAnimationEvent(*this, event, [this, handler] { (this->*handler)(); });
  };
  relay("Attack", &MinecraftController::Attack);
  relay("Event_Revive", &MinecraftController::Event_Revive);
  relay("Event_Eye", &MinecraftController::Event_Eye);
  relay("Foot", &MinecraftController::Foot);
  relay("Fly_Start", &MinecraftController::Fly_Start);
  relay("Event_Weapon", &MinecraftController::Event_Weapon);
  relay("Event_WeaponChange", &MinecraftController::Event_WeaponChange);
}

void MinecraftController::Attack() {
  if (player) player->Tree_Cut();
}

void MinecraftController::Event_Revive() {
  if (!player) return;
  // Cleared first, so State_Run already finds the end flag off.
  player->isEndGame = false;
  player->State_Run();
}

void MinecraftController::Event_Eye() {
  if (player) player->Anim_Eye();
}

// Footsteps make no sound in this game; the clips keep the event for the rhythm.
void MinecraftController::Foot() {}

void MinecraftController::Fly_Start() {
  if (player) player->Anim_Fly();
}

void MinecraftController::Event_Weapon() {
  if (player) player->Anim_Weapon();
}

void MinecraftController::Event_WeaponChange() {
  if (player) player->Anim_Weapon_Change();
}

}  // namespace game
