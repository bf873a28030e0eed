/*
 * Works out where a canvas's root rectangle stands in the window and how many pixels one canvas
 * unit covers. The render mode picks the path: a screen canvas is scaled from the window size, a
 * world canvas is projected through the main camera. Results are not cached, so each call follows
 * the current window, camera and transform. The constructor and destructor keep the shared list of
 * living canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/FieldEnum.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a canvas constructed during static
// initialisation still finds the list ready.
std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
uint64_t g_nextSerial = 1;
}  // namespace

Canvas::Canvas() : serial_(g_nextSerial++) { registry().push_back(this); }

Canvas::~Canvas() {
  auto& r = registry();
  // std::remove keeps the order of what remains, so the list stays in creation order.
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Canvas*>& Canvas::all() { return registry(); }

void Canvas::ReadFields(FieldReader& f) {
  f.Read("sortingOrder", sortingOrder);
  ReadEnumName(f, "renderMode", renderMode, std::array{"ScreenSpaceOverlay", "WorldSpace"});
  ReadEnumName(f, "screenMatchMode", screenMatchMode, std::array{"MatchWidthOrHeight", "Expand", "Shrink"});
  if (f.Read("referenceResolution", referenceResolution) && (referenceResolution.x <= 0 || referenceResolution.y <= 0))
    f.Error("referenceResolution", "needs a width and a height above 0");
  if (f.Read("match", match) && (match < 0.0f || match > 1.0f)) f.Error("match", "expected a number from 0 to 1");
  if (f.Read("worldUnitsPerUnit", worldUnitsPerUnit) && worldUnitsPerUnit <= 0.0f)
    f.Error("worldUnitsPerUnit", "expected a number above 0");
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

// Blending logarithms makes opposite ratios cancel. With a 1080 x 1920 reference and a 540 x 3840
// window the ratios are 0.5 and 2, their logs -1 and 1, and match 0.5 gives scale 1, where a plain
// average would give 1.25. Expand gives 0.5 here and Shrink 2.
float Canvas::screenScale() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 || Screen::height <= 0) return 1.0f;
  float logW = std::log2(static_cast<float>(Screen::width) / referenceResolution.x);
  float logH = std::log2(static_cast<float>(Screen::height) / referenceResolution.y);
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::exp2(std::min(logW, logH));
    case ScreenMatchMode::Shrink: return std::exp2(std::max(logW, logH));
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  return std::exp2(logW + (logH - logW) * Mathf::Clamp01(match));
}

Canvas::Root Canvas::root(vec2 pivot) const {
  if (worldSpace()) return worldRoot();
  Root r;
  vec2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
  r.scale = screenScale();
  r.size = screen / r.scale;
  r.origin = pivot * screen;
  return r;
}

Canvas::Root Canvas::root() const {
  const RectTransform* rect = rectTransform();
  return root(rect ? rect->pivot : vec2(0.5f));
}

Canvas::Root Canvas::worldRoot() const {
  Root r;
  const RectTransform* rect = rectTransform();
  // Set before the camera checks, so size() answers even when the canvas is not visible.
  r.size = rect ? rect->sizeDelta : vec2(0.0f);
  Camera* camera = Camera::main();
  if (!camera) {
    r.visible = false;
    return r;
  }
  vec3 at = transform().position();
  vec3 screen = camera->WorldToScreenPoint(at);
  r.depth = screen.z;
  // Leaves origin and scale at their defaults, so check visible before using them.
  if (screen.z <= camera->nearClipPlane) {
    r.visible = false;
    return r;
  }
  // Facing the camera the rectangle lies in a plane parallel to the image, where the projection is a
  // uniform scale: the pixels that one world unit along the camera's up covers at this distance.
  vec3 up = camera->transform().up();
  float pixelsPerWorldUnit = glm::length(vec2(camera->WorldToScreenPoint(at + up)) - vec2(screen));
  r.origin = vec2(screen);
  // With 100 pixels per world unit, 0.01 world units per canvas unit and an x scale of 2, one
  // canvas unit covers 2 pixels. Only the x scale counts, and fabs keeps a mirrored object from
  // giving a negative scale.
  r.scale = pixelsPerWorldUnit * worldUnitsPerUnit * std::fabs(transform().lossyScale().x);
  return r;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace engine
