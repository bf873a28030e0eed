#pragma once
// The first level's drag hint: a hand that sweeps from side to side over the running screen until the
// player's first sideways drag, so a new player learns how to steer. Later levels never show it.
#include "engine/scene/GameObject.h"

namespace engine {
class RectTransform;
}

namespace game {

class DragHint : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hint;     // everything the hint shows, shown and hidden here
  engine::Ref<engine::RectTransform> hand;  // the hand in it, swept from side to side
  float swing = 220.0f;                     // canvas units either side of its rest place
  float period = 1.4f;                      // seconds of one sweep there and back
  float dragDistance = 0.03f;               // viewport widths a held finger moves to count as a drag

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnEnable() override { pressSeen_ = false; }
  void Update() override;
  bool dragged() const { return dragged_; }

 private:
  bool wanted() const;

  bool dragged_ = false;
  bool pressSeen_ = false;  // a finger is down and pressX_ is where this hint first saw it
  float pressX_ = 0.0f;
  float restX_ = 0.0f;
  float sweepTime_ = 0.0f;
};

}  // namespace game
