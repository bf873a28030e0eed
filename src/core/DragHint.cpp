#include "core/DragHint.h"

#include <cmath>

#include "core/GameManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace game {

void DragHint::ReadFields(engine::FieldReader& f) {
  f.ReadRef("hint", hint);
  f.ReadRef("hand", hand);
  f.Read("swing", swing);
  f.Read("period", period);
  f.Read("dragDistance", dragDistance);
}

void DragHint::Awake() {
  if (hand) restX_ = hand->anchoredPosition.x;
}

// Level 1 (index 0) of the normal run, not a mini game opened from the menu.
bool DragHint::wanted() const {
  const GameManager* gm = GameManager::instance.get();
  return !dragged_ && gm && gm->_level == 0 && !gm->isSpecialMap;
}

void DragHint::Update() {
  using engine::Input;
  const float x = Input::viewportPosition().x;
  // A finger already down when the hint came up (the press that started the level, going straight on
  // to steer) is measured from where it is first seen, so the drag it makes counts.
  if (Input::GetMouseButtonDown() || (Input::GetMouseButton() && !pressSeen_)) {
    pressSeen_ = true;
    pressX_ = x;
  }
  if (!Input::GetMouseButton()) pressSeen_ = false;
  // Only a drag while the hint is up counts: it is what the hint asks for.
  if (wanted() && pressSeen_ && std::fabs(x - pressX_) >= dragDistance) dragged_ = true;
  const bool show = wanted();
  if (hint && hint->activeSelf() != show) hint->SetActive(show);
  if (!show || !hand) return;
  sweepTime_ += engine::Time::deltaTime;
  const float phase = period > 0.0f ? sweepTime_ / period : 0.0f;
  hand->anchoredPosition.x = restX_ + swing * std::sin(phase * 6.2831853f);
}

}  // namespace game
