/*
 * Runs a timed fade: OnEnable restarts the clock at full opacity, so a reused instance starts
 * afresh, and Update moves the text and derives its alpha from the time shown.
 */
#include "level/Fx_Text.h"

#include "engine/core/Math.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

namespace game {

void Fx_Text::ReadFields(engine::FieldReader& f) {
  f.Read("label", label);
  f.ReadRef("txtLabel", txtLabel);
  f.Read("riseSpeed", riseSpeed);
  if (f.Read("holdTime", holdTime) && holdTime < 0.0f) f.Error("holdTime", "expected 0 or more");
  // Update divides by fadeTime, so zero is refused here.
  if (f.Read("fadeTime", fadeTime) && fadeTime <= 0.0f) f.Error("fadeTime", "expected a number above 0");
}

void Fx_Text::Show(const std::string& text) {
  label = text;
  if (txtLabel) txtLabel->SetText(text);
}

void Fx_Text::OnEnable() {
  shownFor_ = 0.0f;
  setAlpha(1.0f);
}

void Fx_Text::Update() {
  const float dt = engine::Time::deltaTime;
  shownFor_ += dt;
  transform().SetPosition(transform().position() + engine::vec3(0.0f, riseSpeed * dt, 0.0f));
  // With the default times, 0.425 s gives (0.425 - 0.25) / 0.35 = 0.5, so alpha 0.5; the clamp
  // holds it at 1 before holdTime.
  setAlpha(1.0f - engine::Mathf::Clamp01((shownFor_ - holdTime) / fadeTime));
}

void Fx_Text::setAlpha(float alpha) {
  if (!group_) group_ = GetComponent<engine::CanvasGroup>();
  if (group_) group_->alpha = alpha;
}

}  // namespace game
