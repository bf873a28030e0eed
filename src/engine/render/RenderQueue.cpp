/*
 * Turns the scene into sorted draw batches over one flat instance array. Build resets the queue,
 * derives the frustum planes, lighting and fog distances, then passes renderers and particles to
 * the add functions, which cull them and file what remains under a key of mesh part, texture and
 * flags. Opaque items collect in a list per key, shadows in one list and blended items in a single
 * depth-sorted list. finish then sorts these and writes the batches, so nothing may be added after
 * it.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <limits>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Made on first use and kept for the rest of the run, so the pointer stays valid and equal between
// frames, and batch keys can compare it.
const Texture* softDisc() {
  static const TexturePtr disc = SoftDiscTexture();
  return disc.get();
}

// As an 8-bit colour channel stores it.
ivec3 stored(vec3 colour) { return ivec3(glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f)); }

// Tests the object itself first and then each parent, so the root of a listed tree counts as being
// under it.
bool underAny(const GameObject* go, const std::vector<const GameObject*>& trees) {
  for (; go; go = go->parent())
    if (std::find(trees.begin(), trees.end(), go) != trees.end()) return true;
  return false;
}

}  // namespace

// glm stores columns, so after the transpose t[0] to t[2] are the rows of the model matrix, with
// the translation in their w, where position() reads it. The dropped fourth row must be 0 0 0 1;
// matrix() puts it back.
InstanceData MakeInstance(const mat4& model, vec4 color) {
  mat4 t = glm::transpose(model);
  return InstanceData{{t[0], t[1], t[2]}, color};
}

mat4 InstanceData::matrix() const { return glm::transpose(mat4(rows[0], rows[1], rows[2], vec4(0, 0, 0, 1))); }

// Covers every field that == compares, with the three flags packed into the low bits. A field
// added to Key belongs here too, or keys that differ only in it will collide.
size_t RenderQueue::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.mesh);
  h = h * 31 + k.part;
  h = h * 31 + std::hash<const void*>()(k.texture);
  return h * 8 + (k.lit ? 4 : 0) + (k.mirrored ? 2 : 0) + (k.fogged ? 1 : 0);
}

// The opaque lists are emptied but not removed, so they keep their memory. There can therefore be
// more lists than keys, and only the first opaqueKeys_.size() of them are in use.
void RenderQueue::clear() {
  instances.clear();
  opaque.clear();
  shadows.clear();
  transparent.clear();
  opaqueIndex_.clear();
  opaqueKeys_.clear();
  for (auto& list : opaqueLists_) list.clear();
  shadowList_.clear();
  shadowsFogged_ = false;
  sorted_.clear();
}

// The planes, filter and fog distances must be set before anything is gathered, because the add
// functions read them to decide what to leave out.
void RenderQueue::Build(const CameraView& v, const ViewFilter& filter) {
  clear();
  view = v;
  filter_ = filter;

  // Frustum planes (inside: dot(plane.xyz, p) + plane.w >= 0) from the rows of the view-projection.
  mat4 m = glm::transpose(v.viewProjection());
  vec4 rows[4] = {m[0], m[1], m[2], m[3]};
  for (int i = 0; i < 3; ++i) {
    planes_[i * 2] = rows[3] + rows[i];
    planes_[i * 2 + 1] = rows[3] - rows[i];
  }
  // Scaling by the normal's length makes the plane test yield a true distance, which addRenderer
  // compares with a radius.
  for (vec4& p : planes_) p /= glm::length(vec3(p));

  const RenderSettings& settings = RenderSettings::Get();
  lighting = SceneLighting{};
  // With no light and no single tree, the defaults stand: a black light, leaving only the ambient.
  if (Light* light = Light::main()) {
    lighting.towardsLight = -light->direction();
    lighting.lightColor = vec3(light->color) * light->intensity;
  } else if (filter.onlyTree) {
    // Icons are often made at load, before any scene has a light: a plain key light from above.
    lighting.towardsLight = glm::normalize(vec3(0.3f, 1.0f, 0.6f));
    lighting.lightColor = vec3(0.6f);
  }
  lighting.ambient = vec3(settings.ambientLight);
  lighting.fog = settings.fog;
  lighting.fogColor = vec3(settings.fogColor);
  lighting.fogStart = settings.fogStartDistance;
  // Keeps the end beyond the start even when the settings are equal or reversed: 10 and 10 become
  // 10 and 10.001.
  lighting.fogEnd = std::max(settings.fogEndDistance, settings.fogStartDistance + 1e-3f);
  // Past the fog's end a surface takes the fog's colour whole; the margin covers the rounding of the
  // distance each pixel works out.
  fogHidesFrom_ = lighting.fog && filter.background && stored(*filter.background) == stored(lighting.fogColor)
                      ? lighting.fogEnd * 1.01f + 0.01f
                      : 0.0f;
  // Short of the fog's start a surface keeps its colour exactly; the margin again covers rounding.
  fogFreeWithin_ = lighting.fog ? std::max(lighting.fogStart * 0.99f - 0.01f, 0.0f) : std::numeric_limits<float>::infinity();

  // A single tree is taken whole: the layer mask, the hidden trees and the particles play no part
  // here.
  if (filter.onlyTree) {
    treeRenderers_.clear();
    MeshRenderer::CollectInTree(*filter.onlyTree, treeRenderers_);
    for (const MeshRenderer* r : treeRenderers_) addRenderer(*r, r->transform().localToWorldMatrix());
  } else {
    bool hiding = filter.hiddenTrees && !filter.hiddenTrees->empty();
    for (const MeshRenderer* r : MeshRenderer::enabledRenderers()) {
      const GameObject* go = r->gameObject();
      // Bit n of the mask stands for layer n, so layer 3 is drawn when the mask contains 8.
      if (!((filter.layerMask >> go->layer()) & 1u)) continue;
      if (hiding && underAny(go, *filter.hiddenTrees)) continue;
      addRenderer(*r, r->transform().localToWorldMatrix());
    }
    if (filter.particles)
      for (const ParticleBurst* b : ParticleBurst::enabledBursts()) {
        const GameObject* go = b->gameObject();
        if (!((filter.layerMask >> go->layer()) & 1u)) continue;
        if (hiding && underAny(go, *filter.hiddenTrees)) continue;
        addParticles(*b);
      }
  }
  finish();
}

bool RenderQueue::lostInFog(vec3 lo, vec3 hi) const {
  if (fogHidesFrom_ <= 0.0f) return false;
  // The vector from the eye to the nearest point of the box, zero on each axis where the eye lies
  // between the two sides. A box from 10 to 12 in x that spans the eye in y and z gives (10, 0,
  // 0). Using the nearest point ensures that no part of the box is closer than the limit.
  vec3 outside = glm::max(glm::max(lo - view.position, view.position - hi), vec3(0.0f));
  return glm::dot(outside, outside) > fogHidesFrom_ * fogHidesFrom_;
}

bool RenderQueue::fogged(vec3 lo, vec3 hi) const {
  vec3 farthest = glm::max(glm::abs(lo - view.position), glm::abs(hi - view.position));
  // Measures to the farthest corner, so a box counts as free of fog only when all of it is. The
  // negated test sends a NaN distance to the fogged side, and with fog off the limit is infinite,
  // so finite boxes come out unfogged.
  return !(glm::dot(farthest, farthest) < fogFreeWithin_ * fogFreeWithin_);
}

void RenderQueue::addOpaque(const Key& key, const InstanceData& instance) {
  // The number of keys so far becomes the new key's index, which ties opaqueKeys_ and opaqueLists_
  // together. A list is added only when none is left over from an earlier frame.
  auto [it, added] = opaqueIndex_.try_emplace(key, static_cast<uint32_t>(opaqueKeys_.size()));
  if (added) {
    opaqueKeys_.push_back(key);
    if (opaqueLists_.size() < opaqueKeys_.size()) opaqueLists_.emplace_back();
  }
  opaqueLists_[it->second].push_back(instance);
}

void RenderQueue::addRenderer(const MeshRenderer& r, const mat4& model) {
  const Mesh* mesh = r.mesh().get();
  if (!mesh || mesh->indices.empty()) return;
  vec3 lo, hi;
  r.WorldBounds(lo, hi);
  vec3 centre = (lo + hi) * 0.5f;
  // Half the box's diagonal, so the sphere encloses the box: a 2 x 2 x 2 box gives about 1.73.
  // Something just outside the view may be kept, but nothing whose box reaches into it is dropped.
  float radius = glm::length(hi - lo) * 0.5f;
  for (const vec4& p : planes_)
    if (glm::dot(vec3(p), centre) + p.w < -radius) return;
  if (lostInFog(lo, hi)) return;

  InstanceData instance = MakeInstance(model, vec4(1.0f));
  const bool isFogged = fogged(lo, hi);
  // An odd number of negative axes flips the winding: scale (-1, 1, 1) has determinant -1, while
  // (-1, -1, 1) has 1 and needs no flip.
  bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
  const auto& materials = r.sharedMaterials();
  float depth = glm::dot(centre - view.position, view.forward());
  for (int part = 0; part < mesh->subMeshCount(); ++part) {
    // Parts beyond the end of the material list share its last entry, so the list must hold at
    // least one material.
    const Material& m = *materials[std::min(static_cast<size_t>(part), materials.size() - 1)];
    instance.color = m.color;
    Key key{mesh, static_cast<uint32_t>(part), m.mainTexture.get(), true, mirrored, isFogged};
    // Every part sorts by the centre of the whole renderer, so blended parts of one mesh tie and
    // the stable sort keeps them in part order.
    if (m.transparent) sorted_.push_back({depth, key, instance});
    else addOpaque(key, instance);
  }

  // Reached only by renderers that passed the culling above, so one outside the view casts no blob
  // either.
  if (!r.castShadow || !filter_.shadows) return;
  const RenderSettings& s = RenderSettings::Get();
  float ground = s.shadowGroundY;
  if (s.groundHeight) {
    // Asks from slightly above the lowest point, so an object resting on the ground or sunk a
    // little into it still starts above the surface. No ground means no shadow.
    auto found = s.groundHeight(vec3(centre.x, lo.y + 0.05f, centre.z));
    if (!found) return;
    ground = *found;
  }
  float height = std::max(lo.y - ground, 0.0f);
  // Fades in a straight line with height: 1 above the ground with a fade height of 4 gives 0.75.
  // For a 1 x 1 footprint the diameter then shrinks from 1.2 at the ground to 1.11.
  float fade = 1.0f - height / std::max(s.shadowFadeHeight, 1e-3f);
  if (fade <= 0.0f) return;
  float diameter = ((hi.x - lo.x) + (hi.z - lo.z)) * 0.6f * (0.7f + 0.3f * fade);
  vec3 reach(diameter * 0.5f, 0.0f, diameter * 0.5f);
  // Lifted a little so that the blob does not lie in the same plane as the ground and flicker
  // against it.
  vec3 blobAt(centre.x, ground + 0.02f, centre.z);
  if (lostInFog(blobAt - reach, blobAt + reach)) return;
  // All blobs go out as one batch with one flag, so a single fogged blob makes the whole batch
  // fogged.
  shadowsFogged_ = shadowsFogged_ || fogged(blobAt - reach, blobAt + reach);
  // The quad faces -z; a quarter turn about x lays it flat, facing up.
  mat4 blob = glm::translate(mat4(1.0f), blobAt) *
              glm::rotate(mat4(1.0f), Mathf::PI * 0.5f, vec3(1, 0, 0)) * glm::scale(mat4(1.0f), vec3(diameter, diameter, 1.0f));
  shadowList_.push_back(MakeInstance(blob, vec4(0.0f, 0.0f, 0.0f, s.shadowStrength * fade)));
}

void RenderQueue::addParticles(const ParticleBurst& burst) {
  const Mesh* mesh = PrimitiveMesh(burst.shape == ParticleShape::Cube ? PrimitiveType::Cube : PrimitiveType::Quad).get();
  bool cube = burst.shape == ParticleShape::Cube;
  // Quads are soft sparks facing the view; cubes are lit, tumbling chips.
  Key key{mesh, 0, cube ? nullptr : softDisc(), cube, false, true};
  // Quads take the camera's rotation, which turns their -z face towards it; their spin is not
  // used.
  mat4 facing = glm::mat4_cast(view.rotation);
  for (const ParticleBurst::Particle& p : burst.particles()) {
    float size = burst.SizeAt(p);
    if (size <= 0.0f) continue;
    vec3 toParticle = p.position - view.position;
    float depth = glm::dot(toParticle, view.forward());
    // Tests the centre only. Particles get no test against the side planes.
    if (depth < view.nearClip) continue;
    // The box reaches `size` each way, more than the 0.87 times size from the centre of a cube to
    // its corner, so it holds the particle at any turn.
    if (lostInFog(p.position - vec3(size), p.position + vec3(size))) continue;
    key.fogged = fogged(p.position - vec3(size), p.position + vec3(size));
    mat4 turn = cube ? glm::mat4_cast(glm::angleAxis(p.spinSpeed * p.age * Mathf::Deg2Rad, p.spinAxis)) : facing;
    mat4 model = glm::translate(mat4(1.0f), p.position) * turn * glm::scale(mat4(1.0f), vec3(size));
    InstanceData instance = MakeInstance(model, burst.ColorAt(p));
    // Quads always blend, so they need the back-to-front order; cubes join the opaque lists unless
    // the burst blends.
    if (!cube || burst.blends()) sorted_.push_back({depth, key, instance});
    else addOpaque(key, instance);
  }
}

void RenderQueue::finish() {
  auto append = [&](std::vector<DrawBatch>& out, const Key& k, const InstanceData* first, size_t count) {
    // firstInstance is the array's length before the copy, so the batch must be recorded before
    // its instances are inserted.
    out.push_back(DrawBatch{k.mesh, k.mesh->subMesh(static_cast<int>(k.part)), k.texture, k.lit, k.mirrored, k.fogged,
                            static_cast<uint32_t>(instances.size()), static_cast<uint32_t>(count)});
    instances.insert(instances.end(), first, first + count);
  };
  // Opaque near to far, within each batch and batch by batch: a software rasteriser tests depth before
  // it shades, so what is hidden behind something already drawn costs little.
  const vec3 eye = view.position, forward = view.forward();
  auto depthOf = [&](const InstanceData& d) { return glm::dot(d.position() - eye, forward); };
  opaqueOrder_.clear();
  for (size_t i = 0; i < opaqueKeys_.size(); ++i) {
    std::vector<InstanceData>& list = opaqueLists_[i];
    std::stable_sort(list.begin(), list.end(), [&](const InstanceData& a, const InstanceData& b) { return depthOf(a) < depthOf(b); });
    // The list is never empty, since addOpaque creates a key together with its first instance, and
    // after the sort the front one is the nearest.
    opaqueOrder_.emplace_back(depthOf(list.front()), static_cast<uint32_t>(i));
  }
  std::stable_sort(opaqueOrder_.begin(), opaqueOrder_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto [nearest, i] : opaqueOrder_) append(opaque, opaqueKeys_[i], opaqueLists_[i].data(), opaqueLists_[i].size());
  if (!shadowList_.empty())
    append(shadows, Key{PrimitiveMesh(PrimitiveType::Quad).get(), 0, softDisc(), false, false, shadowsFogged_}, shadowList_.data(),
           shadowList_.size());

  // Back to front; neighbours that share a key still go out as one instanced draw.
  std::stable_sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
  // Joins only unbroken runs: sorted keys A A B A give three batches of 2, 1 and 1 instances.
  // Merging the last A into the first batch would draw it before B and break the order.
  for (size_t i = 0; i < sorted_.size();) {
    size_t j = i;
    DrawBatch batch{sorted_[i].key.mesh, sorted_[i].key.mesh->subMesh(static_cast<int>(sorted_[i].key.part)),
                    sorted_[i].key.texture, sorted_[i].key.lit, sorted_[i].key.mirrored, sorted_[i].key.fogged,
                    static_cast<uint32_t>(instances.size()), 0};
    for (; j < sorted_.size() && sorted_[j].key == sorted_[i].key; ++j) instances.push_back(sorted_[j].instance);
    batch.instanceCount = static_cast<uint32_t>(j - i);
    transparent.push_back(batch);
    i = j;
  }
}

}  // namespace engine
