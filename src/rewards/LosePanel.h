#pragma once
// The lose panel: a countdown with a revive for a rewarded video, then the restart control. The
// panel's appearance clip calls EndShow, which sets both video controls pulsing.
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class Text;
}

namespace game {

class LosePanel : public engine::Component {
 public:
  engine::Ref<engine::Transform> BtnRevive;
  engine::Ref<engine::Transform> BtnSkip;
  engine::Ref<engine::Text> cooldownTxt;
  engine::Ref<engine::GameObject> resetBtn;
  int time = 5;  // countdown start, seconds

  void Awake() override;
  void OnEnable() override;
  void ReadFields(engine::FieldReader& f) override;

  void EndShow();
  void Revive();
  void ReviveDone();
  void Restart();

 private:
  engine::Routine IE_Countdown();
};

}  // namespace game
