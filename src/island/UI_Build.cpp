#include "island/UI_Build.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/ShowHide.h"
#include "core/UIManager.h"
#include "island/EnemyIsland.h"
#include "island/MyIsland.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "obstacles/Feedback.h"
#include "services/SoundController.h"
#include "runner/InputMove.h"
#include "services/FirebaseManager.h"

namespace game {

void UI_Build::ReadFields(engine::FieldReader& f) {
  f.ReadRef("ui_build", ui_build);
  f.ReadRef("catapult", catapult);
  f.ReadRef("myIsland", myIsland);
  f.ReadRef("enemyIsland", enemyIsland);
  f.ReadRef("attackContinue", attackContinue);
}

void UI_Build::Awake() { engine::ClaimSingleInstance(Instance, this); }

// A new player has nothing to show on the home island until the first structure is placed.
void UI_Build::Start() {
  DataManager* data = DataManager::Instance.get();
  if (UIManager* ui = UIManager::Ins.get()) ui->ShowButtonBuild(data && !data->playerData.isFirstIsland);
  if (myIsland) myIsland->Prepare();
}

void UI_Build::Button_Build_Show() {
  SoundController::Play(&SoundController::Fx_BuildButton);
  if (FirebaseManager* analytics = FirebaseManager::Instance.get()) analytics->Event_Ads_Reward_Offer("attact_offer");
  UIManager* ui = UIManager::Ins.get();
  if (ui) {
    ui->ShowButtonBuild(true);
    ui->ShowGold(false);
    ui->ShowLevelName(false);
  }
  if (InputMove* runner = InputMove::instance.get()) runner->Default_Face();
  showRunner(false);
  setShown(ui_build, true);
  if (myIsland) myIsland->Show(true);
  setShown(enemyIsland, false);
  setShown(attackContinue, false);
  if (GameManager* flow = GameManager::instance.get()) flow->Gameplay_Show(false);
  if (ui) ui->ShowGold(true);
}

void UI_Build::Button_Build_Hide() {
  // Leaving mid-placement would stop the routine before the islands and the record agree.
  if (myIsland && myIsland->isPlacing) return;
  SoundController::Play(&SoundController::UI_Click);
  if (UIManager* ui = UIManager::Ins.get()) {
    ui->ShowGold(true);
    ui->ShowLevelName(true);
  }
  setShown(ui_build, false);
  if (myIsland) myIsland->Show(false);
  setShown(enemyIsland, false);
  setShown(attackContinue, false);
  if (GameManager* flow = GameManager::instance.get()) flow->Gameplay_Show(true);
  showRunner(true);
}

// The runner waits on the start line right in front of the camera, where it would hide the islands
// and take the taps meant for them.
void UI_Build::showRunner(bool shown) {
  InputMove* runner = InputMove::instance.get();
  if (!runner) return;
  if (runner->model) runner->model->gameObject()->SetActive(shown);
  if (engine::Camera* camera = engine::Camera::main()) {
    const uint32_t layer = 1u << runner->gameObject()->layer();
    camera->cullingMask = shown ? camera->cullingMask | layer : camera->cullingMask & ~layer;
  }
}

void UI_Build::Show_Continue() {
  if (EnemyIsland* enemy = enemyIsland ? enemyIsland->GetComponent<EnemyIsland>() : nullptr) enemy->Show_Continue();
  else setShown(attackContinue, true);
}

}  // namespace game
