/*
 * Holds the shape geometry of box, sphere and capsule colliders and their side of the registration
 * with the physics world. Setters and ReadFields only mark the shape dirty; MakeShape builds the
 * Bullet shape from HalfExtents. Ray and distance queries bypass Bullet: they read the current
 * transform, move the ray or point into the collider's unscaled local frame, and hand it to the
 * virtual LocalRayEntry or LocalDistance. Scale enters solely through the half extents, so lengths
 * measured locally are world lengths. OnEnable and OnDisable add the collider to the world and
 * take it out.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

namespace {
// Bullet misbehaves with zero-sized shapes (a scale of 0 is legal in a transform).
constexpr float kMinExtent = 1e-4f;

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

// Out of line: the Bullet members are incomplete types in the header.
Collider::Collider() = default;
// isCharacter_ is const, so this constructor is the one place that can make a collider a
// character's.
Collider::Collider(bool characterMover) : isCharacter_(characterMover) {}

Collider::~Collider() {
  // Objects torn down without callbacks (scene unload, engine shutdown) still leave the world.
  if (world_) world_->RemoveCollider(this);
}

// While registered, the answer is the body the world bound it to. Otherwise the search climbs from
// its own object through the parents and takes the first active, enabled body; for a character the
// loop never starts and the result is nullptr.
Rigidbody* Collider::attachedRigidbody() const {
  if (world_) return body_;
  // Not in the world (switched off or inactive): the body it would join.
  for (GameObject* g = gameObject(); g && !isCharacter_; g = g->parent())
    if (auto* b = g->GetComponent<Rigidbody>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

// A character's capsule ignores the request. An unregistered collider just stores the flag, while
// a registered one has to be bound again for the change to reach the world.
void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_ || isCharacter_) return;
  isTrigger_ = trigger;
  if (world_) world_->RebindCollider(this);
}

void Collider::SetCenter(vec3 center) {
  if (center == center_) return;
  center_ = center;
  ShapeChanged();
}

// Marks the shape without building anything, so several changes in a row cost one rebuild.
// shapeDirty_ starts out true, so a new collider needs no call here to get its first shape.
void Collider::ShapeChanged() {
  shapeDirty_ = true;
  if (world_) world_->NoteChange();
}

Bounds Collider::bounds() const {
  const Transform& t = gameObject()->transform();
  vec3 scale = t.lossyScale();
  quat rotation = t.rotation();
  glm::mat3 basis = glm::mat3_cast(rotation);
  vec3 half = HalfExtents(scale);
  Bounds b;
  b.center = t.position() + rotation * (center_ * scale);
  // Each world extent sums the lengths that the three rotated half axes cast on that axis;
  // basis[i] is a column, the local axis i in world space. Half extents (1, 2, 1) turned 45
  // degrees about y give about (1.41, 2, 1.41).
  for (int axis = 0; axis < 3; ++axis)
    b.extents[axis] = std::fabs(basis[0][axis]) * half.x + std::fabs(basis[1][axis]) * half.y +
                      std::fabs(basis[2][axis]) * half.z;
  return b;
}

bool Collider::RayEntry(vec3 origin, vec3 direction, float maxDistance, ShapeEntry& entry) const {
  return RayEntry(rayFrame(), origin, direction, maxDistance, entry);
}

// The frame is a snapshot: once the transform, centre or size changes, a new one must be taken.
Collider::RayFrame Collider::rayFrame() const {
  const Transform& t = gameObject()->transform();
  vec3 scale = t.lossyScale();
  RayFrame f;
  f.rotation = t.rotation();
  f.toLocal = glm::inverse(f.rotation);
  f.centre = t.position() + f.rotation * (center_ * scale);
  // Bullet keeps every shape at least kMinExtent in size; so do these tests.
  f.half = glm::max(HalfExtents(scale), vec3(kMinExtent));
  return f;
}

// The frame carries rotation and translation but no scale, so a unit direction stays unit and
// entry.distance needs no conversion back. Only the normal has to be rotated into world space.
bool Collider::RayEntry(const RayFrame& f, vec3 origin, vec3 direction, float maxDistance, ShapeEntry& entry) const {
  vec3 local = f.toLocal * (origin - f.centre);
  vec3 localDirection = f.toLocal * direction;
  if (!LocalRayEntry(local, localDirection, f.half, maxDistance, entry)) return false;
  entry.normal = entry.inside ? -direction : f.rotation * entry.normal;
  return true;
}

float Collider::DistanceTo(vec3 point) const {
  const Transform& t = gameObject()->transform();
  vec3 scale = t.lossyScale();
  quat rotation = t.rotation();
  vec3 local = glm::inverse(rotation) * (point - (t.position() + rotation * (center_ * scale)));
  return LocalDistance(local, glm::max(HalfExtents(scale), vec3(kMinExtent)));
}

// Takes how far the point sticks out past the box on each axis, with 0 where it does not. For half
// extents of 1 and the point (4, 5, 0) that is (3, 4, 0), a distance of 5.
float Collider::LocalDistance(vec3 point, vec3 half) const {
  return glm::length(glm::max(glm::abs(point) - half, vec3(0.0f)));
}

// The slab test: the ray is inside the box between the last entry and the first exit over the axes.
bool Collider::LocalRayEntry(vec3 origin, vec3 direction, vec3 half, float maxDistance, ShapeEntry& entry) const {
  // Starting `enter` at 0 ignores entries behind the origin. If no axis raises it, enteredBy stays
  // -1 and the ray counts as starting inside, which includes an origin exactly on a face and
  // heading in.
  float enter = 0.0f, leave = maxDistance;
  int enteredBy = -1;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces never crosses them, and dividing by its direction would
    // blow up. It either lies between them all along or misses the box.
    if (std::fabs(direction[axis]) < 1e-9f) {
      if (std::fabs(origin[axis]) > half[axis]) return false;
      continue;
    }
    // With half 1, origin -3 and direction +1 on an axis, a is 2 and b is 4: the ray enters at 2
    // and leaves at 4. A negative direction swaps them, hence the min and max.
    float a = (-half[axis] - origin[axis]) / direction[axis], b = (half[axis] - origin[axis]) / direction[axis];
    if (std::min(a, b) > enter) {
      enter = std::min(a, b);
      enteredBy = axis;
    }
    leave = std::min(leave, std::max(a, b));
    if (enter > leave) return false;
  }
  entry = ShapeEntry{enter, vec3(0.0f), enteredBy < 0};
  if (enteredBy >= 0) entry.normal[enteredBy] = direction[enteredBy] > 0.0f ? -1.0f : 1.0f;
  return true;
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(this);
}

// Subclasses call this first and read their own sizes afterwards. The dirty mark set here still
// covers those, because the shape is not built on the spot.
void Collider::ReadFields(FieldReader& fields) {
  fields.Read("center", center_);
  if (!isCharacter_) fields.Read("isTrigger", isTrigger_);
  bool on = enabled();
  if (fields.Read("enabled", on)) SetEnabled(on);
  ShapeChanged();
}

// --- box -------------------------------------------------------------------------------------------

void BoxCollider::SetSize(vec3 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider::ReadFields(FieldReader& fields) {
  Collider::ReadFields(fields);
  if (fields.Read("size", size_) && glm::any(glm::lessThan(size_, vec3(0.0f))))
    fields.Error("size", "a box size cannot be negative");
}

// The absolute value keeps the extents positive under a mirroring (negative) scale.
vec3 BoxCollider::HalfExtents(vec3 worldScale) const { return glm::abs(size_ * worldScale) * 0.5f; }

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(vec3 worldScale) const {
  vec3 half = glm::max(HalfExtents(worldScale), vec3(kMinExtent));
  auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // The margin lies inside the box; thin boxes need a thinner one.
  float thinnest = std::min({half.x, half.y, half.z});
  // For a margin of 0.04, a half extent of 0.05 is below 0.08, so the margin drops to 0.025.
  if (thinnest < 2.0f * shape->getMargin()) shape->setMargin(thinnest * 0.5f);
  return shape;
}

// --- sphere ----------------------------------------------------------------------------------------

void SphereCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::ReadFields(FieldReader& fields) {
  Collider::ReadFields(fields);
  if (fields.Read("radius", radius_) && radius_ < 0.0f) fields.Error("radius", "a radius cannot be negative");
}

// The largest axis scale wins, so a sphere stays a sphere under uneven scaling: radius 0.5 at
// scale (1, 2, -3) becomes 1.5.
vec3 SphereCollider::HalfExtents(vec3 s) const {
  return vec3(std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}));
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(vec3 worldScale) const {
  return std::make_unique<btSphereShape>(std::max(HalfExtents(worldScale).x, kMinExtent));
}

namespace {

// Where a ray enters a sphere at `centre`; false when it misses within maxDistance.
bool sphereEntry(vec3 origin, vec3 direction, vec3 centre, float radius, float maxDistance, ShapeEntry& entry) {
  // Solves the quadratic for a unit direction, whose leading coefficient is 1. From (-3, 0, 0)
  // along +x towards a unit sphere at the origin, b = -3, c = 8 and disc = 1, so t = 2 with the
  // normal (-1, 0, 0).
  vec3 o = origin - centre;
  float b = glm::dot(o, direction), c = glm::dot(o, o) - radius * radius;
  if (c <= 0.0f) {
    entry = ShapeEntry{0.0f, vec3(0.0f), true};
    return true;
  }
  float disc = b * b - c;
  // The origin is outside by now, so a positive b means the ray is heading away, and a negative
  // disc means its line misses.
  if (b > 0.0f || disc < 0.0f) return false;
  float t = std::max(-b - std::sqrt(disc), 0.0f);
  if (t > maxDistance) return false;
  entry = ShapeEntry{t, (o + direction * t) / radius, false};
  return true;
}

}  // namespace

bool SphereCollider::LocalRayEntry(vec3 origin, vec3 direction, vec3 half, float maxDistance, ShapeEntry& entry) const {
  return sphereEntry(origin, direction, vec3(0.0f), half.x, maxDistance, entry);
}

float SphereCollider::LocalDistance(vec3 point, vec3 half) const { return std::max(glm::length(point) - half.x, 0.0f); }

// --- capsule ---------------------------------------------------------------------------------------

// A capsule is its two end spheres and the side of the cylinder between them: the ray enters it where
// it first enters one of the three.
bool CapsuleRayEntry(vec3 origin, vec3 direction, vec3 half, int axis, float maxDistance, ShapeEntry& entry) {
  // The two axes across the capsule share the same half extent, so either one gives the radius.
  const float r = half[(axis + 1) % 3];
  const float segment = std::max(half[axis] - r, 0.0f);  // half the distance between the caps' centres
  vec3 nearest(0.0f);
  nearest[axis] = std::clamp(origin[axis], -segment, segment);
  // Within one radius of the segment between the cap centres is inside the capsule, so this
  // settles the case before any surface is tested.
  if (glm::dot(origin - nearest, origin - nearest) <= r * r) {
    entry = ShapeEntry{0.0f, vec3(0.0f), true};
    return true;
  }
  bool found = false;
  auto consider = [&](const ShapeEntry& e) {
    if (!found || e.distance < entry.distance) entry = e;
    found = true;
  };
  vec3 tip(0.0f);
  tip[axis] = segment;
  for (vec3 cap : {tip, -tip})
    if (ShapeEntry e; sphereEntry(origin, direction, cap, r, maxDistance, e)) consider(e);
  vec3 o = origin, d = direction;
  // Dropping the part along the axis turns the side into a circle test. The shortened direction is
  // no longer unit, so its squared length `a` stays in the quadratic.
  o[axis] = 0.0f;
  d[axis] = 0.0f;
  float a = glm::dot(d, d), b = glm::dot(o, d), c = glm::dot(o, o) - r * r;
  // Rays along the axis, or starting within the endless cylinder, can enter only through a cap,
  // and those with b >= 0 do not approach the axis.
  if (a > 1e-12f && c > 0.0f && b < 0.0f && b * b - a * c >= 0.0f) {
    float side = (-b - std::sqrt(b * b - a * c)) / a;
    // The endless cylinder counts only between the cap centres. With r = 0.5, segment = 0.5 and a
    // ray from (-2, 0, 0) along +x, the side is met at 1.5 and the caps at 2, so the side wins.
    if (side <= maxDistance && std::fabs(origin[axis] + side * direction[axis]) <= segment)
      consider(ShapeEntry{side, (o + d * side) / r, false});
  }
  return found;
}

float CapsuleDistance(vec3 point, vec3 half, int axis) {
  const float r = half[(axis + 1) % 3];
  const float segment = std::max(half[axis] - r, 0.0f);
  vec3 nearest(0.0f);
  nearest[axis] = std::clamp(point[axis], -segment, segment);
  return std::max(glm::length(point - nearest) - r, 0.0f);
}

float CapsuleCollider::LocalDistance(vec3 point, vec3 half) const { return CapsuleDistance(point, half, direction_); }

bool CapsuleCollider::LocalRayEntry(vec3 origin, vec3 direction, vec3 half, float maxDistance, ShapeEntry& entry) const {
  return CapsuleRayEntry(origin, direction, half, direction_, maxDistance, entry);
}

// Radius 0.5 and height 2 leave 1 between the centres. A height below two radii leaves 0, which
// makes a sphere.
std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, int axis) {
  radius = std::max(radius, kMinExtent);
  // Bullet's height is the distance between the caps' centres.
  float between = std::max(height - 2.0f * radius, 0.0f);
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, between);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, between);
    default: return std::make_unique<btCapsuleShape>(radius, between);
  }
}

void CapsuleCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
  if (height == height_) return;
  height_ = height;
  ShapeChanged();
}
void CapsuleCollider::SetDirection(int direction) {
  // Clamped before the comparison, so asking for 5 when the direction is already 2 changes
  // nothing.
  direction = std::clamp(direction, 0, 2);
  if (direction == direction_) return;
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider::ReadFields(FieldReader& fields) {
  Collider::ReadFields(fields);
  if (fields.Read("radius", radius_) && radius_ < 0.0f) fields.Error("radius", "a radius cannot be negative");
  if (fields.Read("height", height_) && height_ < 0.0f) fields.Error("height", "a height cannot be negative");
  if (fields.Read("direction", direction_) && (direction_ < 0 || direction_ > 2)) {
    fields.Error("direction", "expected 0 (x), 1 (y) or 2 (z)");
    // The direction indexes vec3 components in HalfExtents, so a bad value is replaced with the y
    // axis after it is reported.
    direction_ = 1;
  }
}

// The radius follows the larger scale across the axis, and the half height never falls below it.
// Along y, radius 0.5 and height 2 at scale (1, 3, 2) give (1, 3, 1).
vec3 CapsuleCollider::HalfExtents(vec3 s) const {
  int a = direction_, b = (direction_ + 1) % 3, c = (direction_ + 2) % 3;
  float r = std::fabs(radius_) * maxAbs(s[b], s[c]);
  vec3 half(r);
  half[a] = std::max(std::fabs(height_ * s[a]) * 0.5f, r);
  return half;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(vec3 worldScale) const {
  vec3 half = HalfExtents(worldScale);
  float r = half[(direction_ + 1) % 3];
  return MakeCapsuleShape(r, half[direction_] * 2.0f, direction_);
}

}  // namespace engine
