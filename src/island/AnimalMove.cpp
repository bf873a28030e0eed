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
  if (isMove && anim) anim->Play();
}

void AnimalMove::Move() {
  isMove = true;
  posValue = 0;
  if (anim) anim->Play();
  setShown(bubbleGold, false);
}

void AnimalMove::FixedUpdate() {
  if (!isMove || path.empty()) return;
  if (posValue < 0 || posValue >= static_cast<int>(path.size())) posValue = 0;
  engine::GameObject* waypoint = path[static_cast<size_t>(posValue)].get();
  if (!waypoint) return;
  const float step = speed * engine::Time::deltaTime;
  engine::vec3 at = transform().position();
  engine::vec3 to = waypoint->transform().position();
  distance = glm::length(to - at);
  transform().SetPosition(distance <= step ? to : at + (to - at) * (step / distance));
  if (distance <= distanceMove) posValue = (posValue + 1) % static_cast<int>(path.size());

  engine::GameObject* aim = path[static_cast<size_t>(posValue)].get();
  if (!aim) return;
  engine::vec3 heading = aim->transform().position() - transform().position();
  const float flat = std::sqrt(heading.x * heading.x + heading.z * heading.z);
  if (flat < 1e-4f && std::fabs(heading.y) < 1e-4f) return;  // standing on it: no way to face
  const engine::quat look = engine::EulerToQuat(
      engine::vec3(glm::degrees(-std::atan2(heading.y, flat)), glm::degrees(std::atan2(heading.x, heading.z)), 0.0f));
  transform().SetRotation(glm::slerp(transform().rotation(), look, std::min(1.0f, step)));
}

}  // namespace game
