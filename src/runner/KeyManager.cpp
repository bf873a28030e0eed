/*
 * Keeps the row of key icons in step with the key count in the player data and plays the pop-up
 * for a pickup. AddKey shows the old count and starts IE_ShowKey, which raises and stores the
 * count once the fade-in time has passed. Until then, readers of the player data still see the old
 * number.
 */
#include "runner/KeyManager.h"

#include "core/DataManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

namespace game {

namespace {

constexpr int kMaxKeys = 3;
constexpr float kFade = 0.5f;
constexpr float kHold = 1.5f;

int keysHeld() { return DataManager::Instance ? DataManager::Instance->playerData.key : 0; }

}  // namespace

void KeyManager::Awake() { engine::ClaimSingleInstance(Ins, this); }

void KeyManager::ReadFields(engine::FieldReader& f) {
  f.ReadRef("canvasGroup", canvasGroup);
  f.Read("_root", _root);
  f.ReadRefs("lstKeyPlayer", lstKeyPlayer);
}

void KeyManager::showIcons(int count) {
  // With a count of 2, icons 0 and 1 are switched on and the rest off; empty slots are skipped.
  for (size_t i = 0; i < lstKeyPlayer.size(); ++i)
    if (lstKeyPlayer[i]) lstKeyPlayer[i]->SetActive(static_cast<int>(i) < count);
}

void KeyManager::UpdateKey() { showIcons(keysHeld()); }

void KeyManager::AddKey() {
  const int count = keysHeld();
  showIcons(count);
  if (canvasGroup) canvasGroup->gameObject()->SetActive(true);
  StartCoroutine(IE_ShowKey(count));
}

void KeyManager::RemoveAllKey() {
  if (DataManager::Instance) DataManager::Instance->playerData.key = 0;
}

engine::Routine KeyManager::IE_ShowKey(int count) {
  if (canvasGroup) engine::Tweens::Fade(*canvasGroup, 1.0f, kFade);
  co_await engine::Yielders::Get(kFade);
  // A pickup at 3 keys still plays the pop-up, but the count stays 3.
  if (count < kMaxKeys) ++count;
  if (DataManager::Instance) DataManager::Instance->playerData.key = count;
  showIcons(count);
  co_await engine::Yielders::Get(kHold);
  if (canvasGroup) engine::Tweens::Fade(*canvasGroup, 0.0f, kFade);
  co_await engine::Yielders::Get(kFade);
  // The group is tested again because it may have gone during the waits.
  if (!canvasGroup) co_return;
  canvasGroup->gameObject()->SetActive(false);
  canvasGroup->alpha = 1.0f;
  canvasGroup->transform().SetLocalPosition(_root);
}

}  // namespace game
