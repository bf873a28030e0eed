#pragma once
// The walking animal of an island: once built (or after its bubble paid out) it walks its loop of
// waypoints for ever, turning towards the one it heads for. Its walk clip decides when the gold bubble
// shows; the walker only hides it when a walk starts.
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
class ClipPlayer;
}

namespace game {

class AnimalMove : public engine::Component {
 public:
  engine::Ref<engine::ClipPlayer> anim;
  // Waypoints in walking order; they stand outside the walker, so they stay put while it walks.
  std::vector<engine::Ref<engine::GameObject>> path;
  int posValue = 0;
  float distance = 0.0f;
  float speed = 1.5f;
  float distanceMove = 0.2f;
  bool isMove = false;
  engine::Ref<engine::GameObject> bubbleGold;

  void ReadFields(engine::FieldReader& f) override;
  void OnEnable() override;
  void FixedUpdate() override;

  void Move();

 private:
  engine::vec3 localPoint(const engine::GameObject& waypoint) const;
};

}  // namespace game
