/*
 * Counts the chops on a tree block, hiding a piece and shaking the tree for each. Life_Reduce does
 * the counting and switches the block off at the last chop, while Break destroys it outright.
 * Reload, run on every enable, undoes the chops and any shake that was cut short.
 */
#include "obstacles/PuzzleCube.h"

#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "obstacles/Feedback.h"

namespace game {

void PuzzleCube::ReadFields(engine::FieldReader& f) {
  f.Read("life", life);
  f.Read("point", point);
  f.Read("timeStart", timeStart);
  f.Read("timeLife", timeLife);
  f.Read("forcePush", forcePush);
  f.ReadRef("transTree", transTree);
  f.ReadRefs("treePart", treePart);
  f.Read("countHit", countHit);
  const nlohmann::json& fx = f.Raw("idFx");
  if (fx.is_string()) {
    if (!EnumPrefabFromName(fx.get<std::string>(), idFx)) f.Error("idFx", "unknown effect \"" + fx.get<std::string>() + "\"");
  } else if (!fx.is_null()) {
    f.Error("idFx", "expected the name of a pooled effect");
  }
  // A block of life 3 with two pieces is reported, since its third chop would have no piece to
  // hide.
  if (treePart.size() < static_cast<size_t>(life))
    f.Error("treePart", "a block of life " + std::to_string(life) + " needs at least that many pieces");
}

void PuzzleCube::OnEnable() { Reload(); }

void PuzzleCube::Start() { transStart = transTree; }

void PuzzleCube::Reload() {
  // A block returned to the pool mid-shake comes back standing where it stood.
  if (shaking_ && transTree) transTree->SetPosition(shakeHome_);
  shaking_ = false;
  for (auto& part : treePart)
    if (part) part->SetActive(true);
  countHit = 0;
}

// `countHit` is both the number of chops so far and the index of the next piece. With life 3, the
// chops hide pieces 0, 1 and 2; the third raises the count to 3, calls `_actionEnd` and switches
// the block off. Either callback may be empty.
void PuzzleCube::Life_Reduce(std::function<void()> _actionEnd, std::function<void()> _actionStart) {
  if (countHit < static_cast<int>(treePart.size()) && treePart[countHit]) treePart[countHit]->SetActive(false);
  countHit += 1;
  if (_actionStart) _actionStart();
  startShake();
  if (countHit >= life) {
    if (_actionEnd) _actionEnd();
    gameObject()->SetActive(false);
  }
  timeStart = 0.0f;
  showFx();
}

void PuzzleCube::Break() {
  showFx();
  engine::Destroy(gameObject());
}

void PuzzleCube::startShake() {
  if (!transTree) return;
  // A chop during a shake starts from the tree's resting place, so shakes never add up.
  if (shaking_) {
    StopCoroutine(shake_);
    transTree->SetPosition(shakeHome_);
  }
  shake_ = StartCoroutine(IE_Shake());
}

engine::Routine PuzzleCube::IE_Shake() {
  shaking_ = true;
  shakeHome_ = transTree->position();
  float elapsed = 0.0f;
  float step = kShakeStep;
  // The offset alternates between +0.1 and 0 along z. With frames of 0.04 s the loop runs three
  // times and ends at +0.1, so the resting place is set explicitly afterwards.
  while (elapsed < kShakeTime) {
    co_await engine::EndOfFrame{};
    if (!transTree) co_return;
    transTree->SetPosition(transTree->position() + engine::vec3(0, 0, step));
    step = -step;
    elapsed += engine::Time::deltaTime;
  }
  transTree->SetPosition(shakeHome_);
  shaking_ = false;
}

void PuzzleCube::showFx() { ShowPooledFx(idFx, transform().position()); }

}  // namespace game
