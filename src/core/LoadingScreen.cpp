#include "core/LoadingScreen.h"

#include <string>

#include "core/DataManager.h"
#include "core/UIManager.h"
#include "engine/core/FreeMemory.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBakeAhead.h"
#include "rewards/UnlockPanel.h"
#include "shop/ItemPictures.h"

namespace game {

namespace {

constexpr int kLastPercent = 100;
constexpr float kStepWait = 0.02f;
constexpr float kFadeStep = 0.02f;
constexpr const char* kGameplayScene = "gameplay";

// With a GPU the pictures of the skins, weapons and dances are drawn while the count runs, one a step, so that
// no reward screen stalls on drawing its first one. Headless nothing is drawn: they cost nothing later.
void drawPictureAhead(int step) {
  engine::RenderSystem* render = engine::RenderSystem::Get();
  DataManager* data = DataManager::Instance.get();
  if (!render || !render->backend().drawsPixels() || !data) return;
  // Every item the shop sells, its tiles showing even those the table gives no icon.
  const int skins = static_cast<int>(data->listCharSkin.size()), weapons = static_cast<int>(data->listWeapon.size());
  if (step < skins) SkinPicture(step, true);
  else if (step - skins < weapons) WeaponPicture(step - skins, true);
  else if (step - skins - weapons < static_cast<int>(data->dances.size())) DancePicture(data->dances[static_cast<size_t>(step - skins - weapons)]);
}

// Drawn on the CPU, so done while the count still shows: the unlock panel's headline pictures and, with
// a GPU, the glyphs of the scene's labels.
void prepareAhead() {
  if (UIManager::Ins && UIManager::Ins->unlockPanel) UIManager::Ins->unlockPanel->MakeHeadlines();
  engine::RenderSystem* render = engine::RenderSystem::Get();
  if (!render || !render->backend().drawsPixels()) return;
  if (engine::Scene* scene = engine::SceneManager::GetActiveScene())
    for (const auto& root : scene->roots()) engine::BakeTextAhead(*root);
}

}  // namespace

void LoadingScreen::Awake() {
  // The data owner this screen belongs to hands the first scene load over to it.
  if (auto* owner = gameObject()->GetComponentInParent<DataManager>(); owner && owner == DataManager::Instance.get())
    owner->loadingScreen = this;
}

void LoadingScreen::Start() {
  DataManager* owner = DataManager::Instance.get();
  if (owner && owner->loadingScreen.get() == this) Show(kGameplayScene);
}

void LoadingScreen::ReadFields(engine::FieldReader& f) {
  f.ReadRef("loadingPanel", loadingPanel);
  f.ReadRef("txtProgress", txtProgress);
  f.ReadRef("groupSpin", groupSpin);
}

void LoadingScreen::Show(const std::string& sceneName) {
  if (loading_.isRunning()) StopCoroutine(loading_);
  loading_ = StartCoroutine(IE_Loading(sceneName));
}

void LoadingScreen::Show() {
  if (loadingPanel) loadingPanel->SetActive(true);
}

void LoadingScreen::Hide() {
  if (loadingPanel) loadingPanel->SetActive(false);
}

engine::Routine LoadingScreen::IE_Loading(std::string sceneName) {
  Show();
  if (groupSpin) groupSpin->alpha = 1.0f;
  if (txtProgress) txtProgress->SetText("");  // no stale "100%" from the last load
  // The record must be in memory before the scene that reads it is built.
  co_await engine::WaitUntil{[] { return !DataManager::Instance || DataManager::Instance->isLoad; }};
  engine::SceneManager::LoadSceneAsync(sceneName);
  co_await engine::NextFrame{};
  // The count is for the eye: it does not follow the real loading progress.
  for (int percent = 1; percent <= kLastPercent; ++percent) {
    if (txtProgress) txtProgress->SetText(std::to_string(percent) + "%");
    drawPictureAhead(percent - 1);
    co_await engine::Yielders::Get(kStepWait);
  }
  co_await engine::EndOfFrame{};
  prepareAhead();
  if (txtProgress) txtProgress->SetText(std::to_string(kLastPercent) + "%");
  if (!groupSpin) {
    Hide();
    co_return;
  }
  groupSpin->alpha = 1.0f;
  while (groupSpin && groupSpin->alpha > 0.0f) {
    groupSpin->alpha -= kFadeStep;
    co_await engine::EndOfFrame{};
  }
  if (groupSpin) groupSpin->alpha = 0.0f;
  // Loading freed far more than play will reuse soon: parsed content, synthesis buffers, shader builds.
  engine::ReturnFreeMemory();
  Hide();
}

}  // namespace game
