/*
 * Works out where a UI element stands from its anchors, pivot, offset and Transform, and converts
 * between its own space and window pixels. The queries go through ensureLayout, which climbs to
 * the root and then updates each level on the way back down. UpdateLayout compares a snapshot of
 * its inputs with the last one and recomputes only on a difference. Each recompute takes a new
 * stamp, which is part of the children's snapshot, so a change higher up reaches them too.
 */
#include "engine/ui/RectTransform.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Shared by all elements so that no two layouts have the same stamp, even if a new parent takes a
// deleted one's address. It starts at 1 because a stamp of 0 means never laid out.
uint64_t g_nextStamp = 1;

glm::mat3 Translation(vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = vec3(t, 1.0f);
  return m;
}

// The transform's rotation and scale as seen on the screen plane (x/y of the rotated axes).
glm::mat3 RotationScale(const Transform& t) {
  glm::mat3 r = glm::mat3_cast(t.localRotation());
  vec3 s = t.localScale();
  glm::mat3 m(1.0f);
  // Dropping z foreshortens a tilted element: turned 60 degrees about y, its x axis keeps a length
  // of 0.5 and it looks half as wide.
  m[0] = vec3(vec2(r[0]) * s.x, 0.0f);
  m[1] = vec3(vec2(r[1]) * s.y, 0.0f);
  return m;
}

}  // namespace

void RectTransform::ReadFields(FieldReader& f) {
  f.Read("anchorMin", anchorMin);
  f.Read("anchorMax", anchorMax);
  f.Read("pivot", pivot);
  f.Read("anchoredPosition", anchoredPosition);
  f.Read("sizeDelta", sizeDelta);
}

const RectTransform::Parts& RectTransform::parts() const {
  const auto& list = gameObject()->components();
  bool same = list.size() == partsOf_.size();
  // The stored pointers are only compared, not followed, so entries for components since removed
  // do no harm here.
  for (size_t i = 0; same && i < list.size(); ++i) same = list[i].get() == partsOf_[i];
  if (same) return parts_;
  partsOf_.clear();
  parts_ = Parts{};
  for (const auto& c : list) {
    Component* p = c.get();
    partsOf_.push_back(p);
    if (auto* g = dynamic_cast<Graphic*>(p)) parts_.graphics.push_back(g);
    else if (auto* b = dynamic_cast<Button*>(p)) parts_.button = parts_.button ? parts_.button : b;
    else if (auto* cg = dynamic_cast<CanvasGroup*>(p)) parts_.group = parts_.group ? parts_.group : cg;
    else if (auto* cv = dynamic_cast<Canvas*>(p)) parts_.canvas = parts_.canvas ? parts_.canvas : cv;
  }
  return parts_;
}

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject()->parent();
  // A canvas starts a layout of its own even when its object has a parent.
  if (!p || gameObject()->GetComponent<Canvas>()) return nullptr;
  return p->GetComponent<RectTransform>();
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void RectTransform::ensureLayout() const {
  const RectTransform* parent = parentRect();
  if (parent) {
    parent->ensureLayout();
    UpdateLayout(parent, nullptr);
  } else {
    UpdateLayout(nullptr, canvas());
  }
}

void RectTransform::UpdateLayout(const RectTransform* parent, const Canvas* canvas) const {
  Inputs now;
  now.anchorMin = anchorMin;
  now.anchorMax = anchorMax;
  now.pivot = pivot;
  now.parent = parent;
  if (parent) {
    now.anchoredPosition = anchoredPosition;
    now.sizeDelta = sizeDelta;
    // A tween on the Transform alters no field of this class, so the change count is what reveals
    // it.
    now.transformChange = transform().changeCount();
    now.parentStamp = parent->stamp_;
  } else {
    vec2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    // The origin is where the pivot lands: in a 1920 by 1080 window with pivot 0.5 it is (960,
    // 540), and the rectangle runs from -960 to 960 across.
    Canvas::Root root = canvas ? canvas->root(pivot) : Canvas::Root{pivot * screen, 1.0f, screen};
    now.rootOrigin = root.origin;
    now.rootSize = root.size;
    now.rootScale = root.scale > 0.0f ? root.scale : 1.0f;
  }
  if (now == inputs_ && stamp_ != 0) return;
  inputs_ = now;
  stamp_ = g_nextStamp++;

  if (!parent) {
    // A root takes its place and units from its canvas.
    float scale = now.rootScale;
    vec2 size = now.rootSize;
    rect_ = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    toScreen_ = Translation(now.rootOrigin) * glm::mat3(vec3(scale, 0, 0), vec3(0, scale, 0), vec3(0, 0, 1));
    return;
  }
  const Rect& pr = parent->rect_;
  // Example across: in a parent from -400 to 400, anchors 0 and 1 with sizeDelta -20 give lo -400,
  // hi 400 and size 780. With a centred pivot and no offsets, that leaves a margin of 10 on each
  // side.
  vec2 lo = pr.min() + anchorMin * pr.size();
  vec2 hi = pr.min() + anchorMax * pr.size();
  vec2 size = (hi - lo) + sizeDelta;
  vec2 at = lo + (hi - lo) * pivot + anchoredPosition + vec2(transform().localPosition());
  rect_ = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  // Read from right to left: turn and scale about the pivot, which is the own origin, then move
  // the pivot into the parent's space, then follow the parent to the screen.
  toScreen_ = parent->toScreen_ * Translation(at) * RotationScale(transform());
}

Rect RectTransform::rect() const {
  ensureLayout();
  return rect_;
}

const glm::mat3& RectTransform::localToScreen() const {
  ensureLayout();
  return toScreen_;
}

vec2 RectTransform::ScreenToLocalPoint(vec2 pixels) const {
  const glm::mat3& m = localToScreen();
  // An element scaled to nothing has no inverse, so the answer falls back to the pivot.
  if (std::fabs(glm::determinant(m)) < 1e-12f) return vec2(0.0f);
  return vec2(glm::inverse(m) * vec3(pixels, 1.0f));
}

std::array<vec2, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  return {LocalToScreenPoint(r.min()), LocalToScreenPoint({r.x, r.y + r.height}), LocalToScreenPoint(r.max()),
          LocalToScreenPoint({r.x + r.width, r.y})};
}

Rect RectTransform::screenRect() const {
  auto c = GetWorldCorners();
  vec2 lo = c[0], hi = c[0];
  for (vec2 p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(vec2 pixels) const {
  const glm::mat3& m = localToScreen();
  if (std::fabs(glm::determinant(m)) < 1e-12f) return false;
  // rect_ can be read directly because localToScreen has just refreshed it.
  return rect_.Contains(vec2(glm::inverse(m) * vec3(pixels, 1.0f)));
}

float RectTransform::screenScale() const { return glm::length(vec2(localToScreen()[0])); }

void RectTransform::SetScreenPosition(vec2 pixels) {
  const RectTransform* parent = parentRect();
  if (!parent) return;  // a root always fills the window
  // Refreshes the parent as well, whose toScreen_ is read next.
  ensureLayout();
  // Where the pivot sits now, in the parent's space, moves by the difference to the target.
  const glm::mat3& pm = parent->toScreen_;
  if (std::fabs(glm::determinant(pm)) < 1e-12f) return;
  glm::mat3 inv = glm::inverse(pm);
  vec2 target = vec2(inv * vec3(pixels, 1.0f));
  vec2 current = vec2(inv * vec3(LocalToScreenPoint(vec2(0.0f)), 1.0f));
  // Adding the difference leaves the shares of the anchors and the Transform's position untouched.
  anchoredPosition += target - current;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const RectTransform* parent = parentRect();
  int i = axis == Axis::Horizontal ? 0 : 1;
  vec2 parentSize = parent ? parent->rect().size() : vec2(0.0f);
  // Undoes the size sum in UpdateLayout: for 500 in a parent of 800 with anchors 0.25 and 0.75,
  // the span is 400 and sizeDelta becomes 100.
  sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

}  // namespace engine
