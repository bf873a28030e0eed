#pragma once
// The small effects the puzzles, the end structure and the end chest give the player besides sounds:
// a vibration and a pooled effect that goes back to the pool by itself. Each does nothing when its
// service is absent from the scene (single-component tests run without them).
#include "engine/core/Math.h"
#include "level/PoolingSystem.h"

namespace game {

void Vibrate();
void VibrateLight();
// A pooled effect at `position`, returned to the pool after `seconds`.
void ShowPooledFx(EnumPrefab id, engine::vec3 position, float seconds = 2.0f);

}  // namespace game
