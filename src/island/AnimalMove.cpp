/*
 * Moves the animal along a closed loop of waypoints at a fixed step per tick and turns it towards
 * the next one. Move restarts the loop and sets isMove, without which FixedUpdate does nothing;
 * posValue carries the current waypoint between ticks.
 */
#include "island/AnimalMove.h"

#include <cmath>

#include "core/ShowHide.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

namespace game {

void AnimalMove::ReadFields(engine::FieldReader& f) {
  f.ReadRef("anim", anim);
  f.ReadRefs("path", path);
  f.Read("speed", speed);
  f.Read("distanceMove", distanceMove);
  f.ReadRef("bubbleGold", bubbleGold);
}

void AnimalMove::OnEnable() {
  setShown(bubbleGold, false);
  // An animal that was already walking gets its clip started again here, and posValue is kept, so
  // it goes on from the same waypoint.
  if (isMove && anim) anim->Play();
}

void AnimalMove::Move() {
  isMove = true;
  posValue = 0;
  if (anim) anim->Play();
  setShown(bubbleGold, false);
}

// The walk is measured in the island's own space, so it keeps its pace wherever and however big the
// island stands.
engine::vec3 AnimalMove::localPoint(const engine::GameObject& waypoint) const {
  const engine::Transform* island = transform().parent();
  const engine::vec3 world = waypoint.transform().position();
  return island ? island->InverseTransformPoint(world) : world;
}

void AnimalMove::FixedUpdate() {
  if (!isMove || path.empty()) return;
  if (posValue < 0 || posValue >= static_cast<int>(path.size())) posValue = 0;
  engine::GameObject* waypoint = path[static_cast<size_t>(posValue)].get();
  if (!waypoint) return;
  const float step = speed * engine::Time::deltaTime;
  const engine::vec3 at = transform().localPosition();
  const engine::vec3 to = localPoint(*waypoint);
  distance = glm::length(to - at);
  // A remaining distance within one step lands exactly on the waypoint, which also keeps a zero
  // distance out of the division. At speed 1.5 and a tick of 0.02 s the step is 0.03.
  transform().SetLocalPosition(distance <= step ? to : at + (to - at) * (step / distance));
  // Uses the distance from before this tick's move; the modulo leads from the last waypoint back
  // to the first.
  if (distance <= distanceMove) posValue = (posValue + 1) % static_cast<int>(path.size());

  engine::GameObject* aim = path[static_cast<size_t>(posValue)].get();
  if (!aim) return;
  const engine::vec3 heading = localPoint(*aim) - transform().localPosition();
  const float flat = std::sqrt(heading.x * heading.x + heading.z * heading.z);
  if (flat < 1e-4f && std::fabs(heading.y) < 1e-4f) return;  // standing on it: no way to face
  // Yaw is 0 when heading along +z, and the pitch is negated so that a climb gives a negative x
  // angle.
  const engine::quat look = engine::EulerToQuat(
      engine::vec3(glm::degrees(-std::atan2(heading.y, flat)), glm::degrees(std::atan2(heading.x, heading.z)), 0.0f));
  // The walking step doubles as the turn fraction, so a step of 0.03 closes 3% of the remaining
  // angle per tick; the cap at 1 prevents turning past the heading.
  transform().SetLocalRotation(glm::slerp(transform().localRotation(), look, std::min(1.0f, step)));
}

}  // namespace game
