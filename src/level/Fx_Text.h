#pragma once
// The pooled floating text ("+20", "+1"): `Show` sets its label, drawn by its UI text on a world-space
// canvas where it was spawned. It drifts up and fades out after `holdTime`, gone `fadeTime` later,
// before the camera running behind the runner catches up with it.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class Fx_Text : public engine::Component {
 public:
  std::string label;
  engine::Ref<engine::Text> txtLabel;
  float riseSpeed = 1.0f;  // world units a second
  float holdTime = 0.25f;
  float fadeTime = 0.35f;

  void Show(const std::string& text);
  void ReadFields(engine::FieldReader& f) override;
  void OnEnable() override;
  void Update() override;

 private:
  void setAlpha(float alpha);
  float shownFor_ = 0.0f;
  engine::Ref<engine::CanvasGroup> group_;  // found once, looked for again only when gone
};

}  // namespace game
