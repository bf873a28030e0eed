#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
uint64_t g_nextSerial = 1;
}  // namespace

Canvas::Canvas() : serial_(g_nextSerial++) { registry().push_back(this); }

Canvas::~Canvas() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Canvas*>& Canvas::all() { return registry(); }

void Canvas::ReadFields(FieldReader& f) {
  f.Read("sortingOrder", sortingOrder);
  if (f.Read("referenceResolution", referenceResolution) && (referenceResolution.x <= 0 || referenceResolution.y <= 0))
    f.Error("referenceResolution", "needs a width and a height above 0");
  if (f.Read("match", match) && (match < 0.0f || match > 1.0f)) f.Error("match", "expected a number from 0 to 1");
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 || Screen::height <= 0) return 1.0f;
  float logW = std::log2(static_cast<float>(Screen::width) / referenceResolution.x);
  float logH = std::log2(static_cast<float>(Screen::height) / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * Mathf::Clamp01(match));
}

vec2 Canvas::size() const {
  return vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) / scaleFactor();
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace engine
