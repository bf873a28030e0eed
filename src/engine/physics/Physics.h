#pragma once
// The physics settings every body shares (gravity, which layers collide) and the scene queries: rays,
// sphere sweeps and overlaps. Queries see the transforms as they are now (moved objects are synced
// first) and never report disabled colliders.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Bounds;
class Collider;
class GameObject;
class Rigidbody;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  vec3 point{0.0f};
  vec3 normal{0.0f};   // of the surface hit, pointing back towards the query
  float distance = 0.0f;
};

namespace LayerMask {
inline constexpr uint32_t Everything = ~0u;
constexpr uint32_t Of(int layer) { return 1u << layer; }
}  // namespace LayerMask

struct Physics {
  static inline vec3 gravity{0.0f, -9.81f, 0.0f};
  static inline bool queriesHitTriggers = true;  // what QueryTriggerInteraction::UseGlobal means

  // The collision matrix: objects on two ignored layers neither touch nor report contacts.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static bool LayersCollide(int layerA, int layerB) { return (collisionMasks_[layerA & 31] >> (layerB & 31)) & 1u; }
  // The layers that `layer` collides with.
  static uint32_t GetLayerCollisionMask(int layer) { return collisionMasks_[layer & 31]; }
  // Grows with every change of the matrix, so that the world can refilter its pairs.
  static uint64_t matrixVersion() { return matrixVersion_; }
  // Gravity, trigger queries and the matrix back to their defaults (a new world starts from them).
  static void ResetSettings();

  // The nearest collider along the ray within maxDistance.
  static bool Raycast(vec3 origin, vec3 direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask = LayerMask::Everything,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(vec3 origin, vec3 direction, float maxDistance = INFINITY,
                      uint32_t layerMask = LayerMask::Everything,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(vec3 origin, vec3 direction, float maxDistance = INFINITY,
                                            uint32_t layerMask = LayerMask::Everything,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same without pushing moved objects to Bullet first: the candidates are those the broadphase
  // held at the last sync (removed colliders are gone), each met where its transform is now. For
  // onlookers such as a camera: a query that syncs takes in a hand-moved body's move early, splitting
  // its sweep in two, which can change how the game plays out.
  static std::vector<RaycastHit> RaycastAllUnsynced(vec3 origin, vec3 direction, float maxDistance = INFINITY,
                                                    uint32_t layerMask = LayerMask::Everything,
                                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A sphere swept along the ray: the first collider it touches (distance travelled by its centre).
  static bool SphereCast(vec3 origin, float radius, vec3 direction, float maxDistance, RaycastHit& hit,
                         uint32_t layerMask = LayerMask::Everything,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider whose world bounds meet the box, from one pass over the broadphase and no test of
  // the shapes themselves (Collider::RayEntry tests a ray against one), each once, in no set order.
  static std::vector<Collider*> OverlapBounds(const Bounds& box, uint32_t layerMask = LayerMask::Everything,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider touching or inside the sphere, in registration order.
  static std::vector<Collider*> OverlapSphere(vec3 center, float radius, uint32_t layerMask = LayerMask::Everything,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

 private:
  static inline uint32_t collisionMasks_[32] = {
      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
  static inline uint64_t matrixVersion_ = 0;
};

}  // namespace engine
