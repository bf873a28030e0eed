#pragma once
// What a solid contact hook receives: the other collider and where and how hard they touch.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  vec3 point{0.0f};
  vec3 normal{0.0f};       // points away from the other collider, towards the receiver
  float separation = 0.0f; // negative while they overlap
};

struct Collision {
  Collider* collider = nullptr;     // the other collider
  GameObject* gameObject = nullptr; // its object
  Rigidbody* rigidbody = nullptr;   // its body, if any
  std::vector<ContactPoint> contacts;  // empty on exit
  vec3 relativeVelocity{0.0f};      // the other's velocity minus the receiver's
};

}  // namespace engine
