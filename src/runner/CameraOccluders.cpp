/*
 * Fades the renderers that a sight line crosses and restores them afterwards. Update marks its
 * remembered renderers as unseen, tests the enabled ones against the line, swaps in faint material
 * copies for new finds, then gives the own materials back where the mark stayed unset. The list
 * faded_ holds the only record here of those own materials, so an entry may leave it only together
 * with a restore, which Clear does for the whole list.
 */
#include "runner/CameraOccluders.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/scene/GameObject.h"

namespace game {

using engine::vec3;

namespace {

// The part of the segment p + t d, t in [0, 1], inside the box [lo, hi], slab by slab.
bool SegmentHitsBox(vec3 p, vec3 d, vec3 lo, vec3 hi) {
  // Starting from 0 and 1 limits the overlap to the segment itself, so a box beyond either end
  // does not count.
  float enter = 0.0f, leave = 1.0f;
  for (int a = 0; a < 3; ++a) {
    // Nearly parallel to this pair of faces: dividing by d would blow up, so the start point alone
    // decides.
    if (std::fabs(d[a]) < 1e-6f) {
      if (p[a] < lo[a] || p[a] > hi[a]) return false;
      continue;
    }
    float t0 = (lo[a] - p[a]) / d[a], t1 = (hi[a] - p[a]) / d[a];
    enter = std::max(enter, std::min(t0, t1));
    leave = std::min(leave, std::max(t0, t1));
    if (enter > leave) return false;
  }
  return true;
}

bool SeeThrough(const engine::MeshRenderer& r) {
  for (const auto& m : r.sharedMaterials())
    if (!m || !m->transparent || m->color.a >= 0.95f) return false;
  return true;
}

}  // namespace

bool SegmentCrossesRenderer(const engine::MeshRenderer& renderer, vec3 from, vec3 to) {
  if (!renderer.mesh()) return false;
  // The world box first: cheap, and it rules out nearly everything.
  vec3 lo, hi;
  // The world box of a turned block is larger than the block, so a hit here still needs the exact
  // test in mesh space below.
  renderer.WorldBounds(lo, hi);
  if (!SegmentHitsBox(from, to - from, lo, hi)) return false;
  engine::mat4 toLocal = renderer.transform().worldToLocalMatrix();
  vec3 a = vec3(toLocal * engine::vec4(from, 1.0f)), b = vec3(toLocal * engine::vec4(to, 1.0f));
  return SegmentHitsBox(a, b - a, renderer.mesh()->boundsMin, renderer.mesh()->boundsMax);
}

void CameraOccluders::Update(vec3 eye, vec3 target, const engine::Transform* ignore) {
  for (Faded& f : faded_) f.seen = false;
  for (engine::MeshRenderer* r : engine::MeshRenderer::enabledRenderers()) {
    if (!SegmentCrossesRenderer(*r, eye, target) || (ignore && r->transform().IsChildOf(ignore))) continue;
    auto known = std::find_if(faded_.begin(), faded_.end(), [&](const Faded& f) { return f.renderer.get() == r; });
    if (known != faded_.end()) {
      known->seen = true;
      continue;
    }
    // Asked only after the lookup above, because a faded renderer wears see-through copies itself
    // and would otherwise lose its seen mark.
    if (SeeThrough(*r)) continue;
    Faded f{engine::Ref<engine::MeshRenderer>(r), r->sharedMaterials(), true};
    std::vector<engine::MaterialPtr> faint;
    for (const auto& m : f.own) {
      // Copied because other renderers may share the material; at alpha 0.3 an opaque colour ends
      // up at 0.3.
      auto copy = std::make_shared<engine::Material>(*m);
      copy->transparent = true;
      copy->color.a *= alpha;
      faint.push_back(std::move(copy));
    }
    r->SetSharedMaterials(std::move(faint));
    faded_.push_back(std::move(f));
  }
  // What no longer stands in the way (or was switched off) gets its own look back.
  for (size_t i = faded_.size(); i-- > 0;) {
    Faded& f = faded_[i];
    engine::MeshRenderer* r = f.renderer.get();
    if (f.seen && r && r->isActiveAndEnabled()) continue;
    if (r) r->SetSharedMaterials(std::move(f.own));
    faded_.erase(faded_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void CameraOccluders::Clear() {
  for (Faded& f : faded_)
    if (engine::MeshRenderer* r = f.renderer.get()) r->SetSharedMaterials(std::move(f.own));
  faded_.clear();
}

}  // namespace game
