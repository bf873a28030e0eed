#include "minigames/MiniGameManager.h"

#include "core/GameManager.h"
#include "engine/scene/Template.h"
#include "services/SoundController.h"

namespace game {

void MiniGameManager::Awake() { engine::ClaimSingleInstance(Instance, this); }

void MiniGameManager::ReadFields(engine::FieldReader& f) { f.ReadRef("panel", panel); }

// The mode button's lock, its icon cycle and the one-time offers start here once the menu has them.
void MiniGameManager::Open_Mode(bool) {}

void MiniGameManager::Button_Spin() {
  SoundController::Play(&SoundController::UI_Click);
  if (panel) panel->SetActive(true);
}

void MiniGameManager::Button_Close() {
  SoundController::Play(&SoundController::UI_Click);
  Close();
}

void MiniGameManager::Close() {
  if (panel) panel->SetActive(false);
}

void MinigameItem::ReadFields(engine::FieldReader& f) { f.Read("nameLevel", nameLevel); }

void MinigameItem::Button_Start(int _value) {
  if (GameManager::instance) GameManager::instance->Show_Game_Start(false, true, _value, nameLevel);
  if (MiniGameManager::Instance) MiniGameManager::Instance->Close();
}

}  // namespace game
