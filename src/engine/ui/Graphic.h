#pragma once
// The base of everything the UI draws (Image, RawImage, Text): a colour, whether it takes pointer
// hits, and the tint a button lays over it. A graphic always has a RectTransform (added if missing).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UIMeshBuilder;

// Where a graphic draws this frame: its rectangle (own space, origin at the pivot), own space to
// window pixels, and the alpha of the groups above it.
struct Placement {
  const Rect& rect;
  const glm::mat3& toScreen;
  float groupAlpha;

  vec2 ToScreen(vec2 local) const { return vec2(toScreen * vec3(local, 1.0f)); }
  float scale() const { return glm::length(vec2(toScreen[0])); }  // pixels per unit along x
};

class Graphic : public Component {
 public:
  vec4 color{1.0f};
  bool raycastTarget = true;
  bool culled = false;  // skipped by drawing and hit testing (set while off screen)

  void Awake() override;
  RectTransform* rectTransform() const;

  // The colour it is drawn with: its colour times the tint times `groupAlpha`.
  vec4 drawColor(float groupAlpha) const { return color * tint_ * vec4(1, 1, 1, groupAlpha); }
  vec4 tint() const { return tint_; }
  void SetTint(vec4 tint) { tint_ = tint; }

  // Readies what drawing needs before anything is drawn this frame (text bakes its glyphs here, since
  // growing the glyph atlas moves every uv already handed out).
  virtual void Prepare(const Placement& at) {}
  // Adds this graphic's triangles in window pixels.
  virtual void Populate(UIMeshBuilder& mesh, const Placement& at) = 0;

 protected:
  // The fields every graphic shares: "color", "raycastTarget".
  void ReadGraphicFields(FieldReader& f);

 private:
  vec4 tint_{1.0f};
};

}  // namespace engine
