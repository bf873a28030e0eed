/*
 * Opens, closes and swaps the game scene's panels by switching their objects on and off. The two
 * timed effects, the delayed complete panel and the fireworks, run as routines of this component.
 * The end of a level can lead through the complete, unlock and claim panels to ShowChest, which
 * either opens the chest room or goes on to ResetGame, where the panels are hidden and the start
 * of the next game is shown.
 */
#include "core/UIManager.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/ShowHide.h"
#include "core/WarningPopup.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "rewards/ChestController.h"
#include "rewards/ClaimOutfitPanel.h"
#include "rewards/CompletePanel.h"
#include "rewards/LosePanel.h"
#include "rewards/UnlockPanel.h"
#include "runner/KeyManager.h"
#include "services/RatePopup.h"
#include "services/SettingPopup.h"
#include "services/SoundController.h"

namespace game {

namespace {

constexpr float kCompleteDelay = 2.0f;
constexpr float kFireworksTime = 2.0f;
constexpr int kChestKeys = 3;

}  // namespace

void UIManager::Awake() { engine::ClaimSingleInstance(Ins, this); }

void UIManager::ReadFields(engine::FieldReader& f) {
  f.ReadRef("mainMenu", mainMenu);
  f.ReadRef("losePanel", losePanel);
  f.ReadRef("SettingPopup", SettingPopup);
  f.ReadRef("completePanel", completePanel);
  f.ReadRef("unlockPanel", unlockPanel);
  f.ReadRef("claimPanel", claimPanel);
  f.ReadRef("chestPanel", chestPanel);
  f.ReadRef("warning", warning);
  f.ReadRef("rate", rate);
  f.ReadRef("goldPanel", goldPanel);
  f.ReadRef("keyPanel", keyPanel);
  f.ReadRef("levelName", levelName);
  f.ReadRef("btnBuild", btnBuild);
  f.ReadRef("txtOnScene", txtOnScene);
}

void UIManager::ShowRate() { setShown(rate, true); }
void UIManager::ShowLose() { setShown(losePanel, true); }

void UIManager::ShowSetting() {
  SoundController::Play(&SoundController::UI_Click);
  if (!SettingPopup) return;
  setShown(SettingPopup->content(), true);
  if (SettingPopup->btnCheatLevel)
    SettingPopup->btnCheatLevel->SetActive(DataManager::Instance && DataManager::Instance->isTest);
}

void UIManager::ShowComplete() { StartCoroutine(IE_ShowComplete()); }

engine::Routine UIManager::IE_ShowComplete() {
  co_await engine::Yielders::Get(kCompleteDelay);
  ShowGold(true);
  ShowKey(false);
  ShowLevelName(false);
  setShown(completePanel, true);
}

void UIManager::ShowWarning(const std::string& text) {
  if (warning) warning->ShowInfo(text);
}

void UIManager::ShowUnlockPanel() {
  setShown(completePanel, false);
  ShowGold(false);
  ShowKey(false);
  setShown(unlockPanel, true);
}

void UIManager::HideEndgame() { setShown(completePanel, false); }

void UIManager::ShowClaimPanel() {
  // Qualified, because the bare name is this class's field of the same name.
  if (game::SettingPopup::Ins) game::SettingPopup::Ins->Vibrate_LightImpact();
  setShown(claimPanel, true);
  ShowFx();
}

void UIManager::ShowFx() { StartCoroutine(IE_Fireworks()); }

engine::Routine UIManager::IE_Fireworks() {
  SoundController::Play(&SoundController::Fx_Fireworks);
  engine::Ref<engine::GameObject> fx[3];
  // The references are copied before the wait, so the same three objects are hidden afterwards
  // even if completePanel is gone by then; without a panel they stay empty and only the sound
  // plays.
  if (completePanel) fx[0] = completePanel->fx1, fx[1] = completePanel->fx2, fx[2] = completePanel->fx3;
  for (auto& f : fx) setShown(f.get(), true);
  co_await engine::Yielders::Get(kFireworksTime);
  for (auto& f : fx) setShown(f.get(), false);
}

void UIManager::ShowGold(bool b) { setShown(goldPanel.get(), b); }
void UIManager::ShowKey(bool b) { setShown(keyPanel.get(), b); }
void UIManager::ShowLevelName(bool b) { setShown(levelName.get(), b); }
void UIManager::ShowButtonBuild(bool b) { setShown(btnBuild.get(), b); }

void UIManager::ShowChest() {
  // The chest room needs 3 keys: with 2, or without a data owner or a chest panel, the chain ends
  // here with the reset.
  if (!DataManager::Instance || DataManager::Instance->playerData.key < kChestKeys || !chestPanel) {
    ResetGame();
    return;
  }
  // The room takes the place of the unlock chain's cards: none of them may stay above it.
  setShown(unlockPanel, false);
  setShown(claimPanel, false);
  chestPanel->Open(false);
}

void UIManager::ResetGame() {
  // Must come first: HideAll also hides the main menu, which is shown again below.
  HideAll();
  if (KeyManager::Ins) KeyManager::Ins->UpdateKey();
  setShown(mainMenu.get(), true);
  if (GameManager::instance) GameManager::instance->Show_Game_Start(false, false, 0, "");
}

// Leaves the rate popup, the gold and key counters, the level name, the build button and the scene
// text as they are; those have calls of their own.
void UIManager::HideAll() {
  setShown(losePanel, false);
  if (SettingPopup) setShown(SettingPopup->content(), false);
  setShown(completePanel, false);
  setShown(unlockPanel, false);
  setShown(claimPanel, false);
  setShown(chestPanel, false);
  setShown(warning, false);
  setShown(mainMenu.get(), false);
}

// The scene text and GameManager's switch are opposites: showing the text passes false on, and
// hiding it passes true. The string is used only when the text is shown.
void UIManager::Show_TextOnScene(const std::string& str, bool b) {
  if (txtOnScene) {
    if (b) txtOnScene->SetText(str);
    txtOnScene->gameObject()->SetActive(b);
  }
  if (GameManager::instance) GameManager::instance->Show_TextOnScene(!b);
}

}  // namespace game
