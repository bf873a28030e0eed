/*
 * Passes vibration requests to the settings popup and spawns pooled effects, booking each effect's
 * return as soon as it is spawned so that callers need not track it.
 */
#include "obstacles/Feedback.h"

#include "services/SettingPopup.h"

namespace game {

void Vibrate() {
  if (SettingPopup* settings = SettingPopup::Ins.get()) settings->Vibrate_Trigger();
}

void VibrateLight() {
  if (SettingPopup* settings = SettingPopup::Ins.get()) settings->Vibrate_LightImpact();
}

void ShowPooledFx(EnumPrefab id, engine::vec3 position, float seconds) {
  PoolingSystem* pool = PoolingSystem::instance.get();
  if (!pool) return;
  if (engine::GameObject* fx = pool->SpawnOnNewPooling(id, position)) pool->RemoveObject(fx, seconds);
}

}  // namespace game
