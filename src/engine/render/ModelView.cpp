/*
 * Places a camera so that a tree's renderers fit in a picture, and keeps the list of enabled views
 * and the texture each one draws into. Frame does the geometry for live views and for Snapshot: it
 * joins the world bounds, wraps them in a sphere and backs the camera off until the sphere fits.
 * OnEnable marks the view dirty, so a view that is not live still asks to be drawn once after
 * being switched on.
 */
#include "engine/render/ModelView.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Template.h"

namespace engine {

ModelView::~ModelView() { OnDisable(); }

void ModelView::OnEnable() {
  if (std::find(enabled_.begin(), enabled_.end(), this) == enabled_.end()) enabled_.push_back(this);
  dirty_ = true;
}

void ModelView::OnDisable() { std::erase(enabled_, this); }

void ModelView::ReadFields(FieldReader& f) {
  f.ReadRef("subject", subject);
  vec2 pixels(size);
  if (f.Read("size", pixels)) {
    if (pixels.x < 1 || pixels.y < 1 || pixels.x > 4096 || pixels.y > 4096) f.Error("size", "must be [w, h] from 1 to 4096 pixels");
    else size = ivec2(pixels);
  }
  if (f.Read("viewDirection", viewDirection)) {
    if (glm::length(viewDirection) < 1e-6f) f.Error("viewDirection", "must not be [0, 0, 0]");
    else viewDirection = glm::normalize(viewDirection);
  }
  f.Read("fieldOfView", fieldOfView);
  f.Read("background", background);
  f.Read("live", live);
}

// Made on first use and again when size changes, so fetch it anew rather than keeping the pointer.
RenderTexture* ModelView::target() {
  if (!target_ || target_->width() != size.x || target_->height() != size.y)
    target_ = std::make_shared<RenderTexture>(std::max(size.x, 1), std::max(size.y, 1));
  return target_.get();
}

CameraView ModelView::Frame(const GameObject& tree, ivec2 size, vec3 viewDirection, float fieldOfView) {
  std::vector<const MeshRenderer*> renderers;
  MeshRenderer::CollectInTree(tree, renderers);
  vec3 lo(0.0f), hi(0.0f);
  for (size_t i = 0; i < renderers.size(); ++i) {
    vec3 a, b;
    renderers[i]->WorldBounds(a, b);
    lo = i == 0 ? a : glm::min(lo, a);
    hi = i == 0 ? b : glm::max(hi, b);
  }
  vec3 centre = renderers.empty() ? tree.transform().position() : (lo + hi) * 0.5f;
  // The floor keeps the distance above 0 when the bounds are a single point.
  float radius = renderers.empty() ? 1.0f : std::max(glm::length(hi - lo) * 0.5f, 1e-3f);

  CameraView v;
  v.pixelSize = glm::max(size, ivec2(1));
  v.fieldOfView = fieldOfView;
  // Fit the bounding sphere in the narrower of the two angles of view.
  float halfV = fieldOfView * 0.5f * Mathf::Deg2Rad;
  float halfH = std::atan(std::tan(halfV) * v.aspect());
  // A sphere touches the edge of the view at radius / sin(half angle), not tan: radius 1 at 15
  // degrees gives 3.86.
  float distance = radius / std::sin(std::min(halfV, halfH));
  vec3 dir = glm::length(viewDirection) > 1e-6f ? glm::normalize(viewDirection) : kFrontView;
  v.position = centre - dir * distance;
  v.rotation = LookRotation(dir);
  // From a half angle of about 42 degrees, distance - 1.5 * radius is no longer positive; the
  // second term keeps the near plane in front of the camera.
  v.nearClip = std::max(distance - radius * 1.5f, distance * 0.01f);
  v.farClip = distance + radius * 1.5f;
  return v;
}

TexturePtr ModelView::Snapshot(const GameObject& tree, ivec2 size, vec3 viewDirection, vec4 background) {
  CameraView v = Frame(tree, size, viewDirection);
  if (RenderSystem* rs = RenderSystem::Get()) return rs->Snapshot(tree, v, background);
  auto t = std::make_shared<Texture>();
  t->width = v.pixelSize.x;
  t->height = v.pixelSize.y;
  return t;
}

}  // namespace engine
