/*
 * Copies vectors, rotations and poses component by component between the two libraries' types.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine {

inline btVector3 ToBt(vec3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline vec3 ToGlm(const btVector3& v) { return vec3(v.x(), v.y(), v.z()); }
// The constructor here takes w first, while btQuaternion takes it last.
inline quat ToGlm(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(vec3 position, quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

}  // namespace engine
