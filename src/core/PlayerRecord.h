#pragma once
// The player's record as the game holds it now, for code that changes it in memory; nullptr while no
// data owner exists (single-component tests run without one).
#include "core/DataManager.h"

namespace game {

inline PlayerData* CurrentRecord() {
  DataManager* data = DataManager::Instance.get();
  return data ? &data->playerData : nullptr;
}

}  // namespace game
