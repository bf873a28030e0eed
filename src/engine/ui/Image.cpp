/*
 * Turns an image's fields into coloured triangles for the UI mesh. ReadFields loads and checks the
 * fields. On a draw, Populate picks the texture, fits the rectangle to its aspect if asked, has
 * BuildShape make the triangles in the element's own space, then moves the points to window
 * pixels. shape_ is working storage that each Populate call rebuilds.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/FieldEnum.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UIMeshBuilder.h"

namespace engine {

namespace {

constexpr std::array<const char*, 2> kTypes = {"Simple", "Filled"};
constexpr std::array<const char*, 3> kMethods = {"Horizontal", "Vertical", "Radial360"};

// Enough segments that a rounded corner strays under a quarter pixel from the true arc.
int CornerSegments(float radiusPixels) {
  // With 0 segments the outline keeps square corners. A radius of 16 pixels gives a step of acos(1
  // - 0.0156), about 0.177 radians, so a quarter turn needs 8.9 steps, rounded up to 9.
  if (radiusPixels <= 0.5f) return 0;
  float step = std::acos(1.0f - std::min(1.0f, 0.25f / radiusPixels));
  return std::clamp(static_cast<int>(std::ceil(Mathf::PI * 0.5f / step)), 2, 16);
}

Rect FitAspect(const Rect& r, float aspect) {
  if (aspect <= 0.0f || r.height <= 0.0f) return r;
  Rect out = r;
  // Only the side that is too long shrinks: 200 by 100 with aspect 1 becomes 100 by 100, and x
  // moves in by 50 to stay centred.
  if (r.width / r.height > aspect) out.width = r.height * aspect;
  else out.height = r.width / aspect;
  out.x = r.center().x - out.width * 0.5f;
  out.y = r.center().y - out.height * 0.5f;
  return out;
}

// The rectangle, on the screen, is upright and reaches past every edge of it.
bool CoversScreen(const Rect& r, const glm::mat3& toScreen) {
  if (toScreen[0][1] != 0.0f || toScreen[1][0] != 0.0f) return false;
  vec2 a = vec2(toScreen * vec3(r.min(), 1.0f)), b = vec2(toScreen * vec3(r.max(), 1.0f));
  // A negative scale swaps the corners, so they are sorted before the test.
  vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  return lo.x <= 0.0f && lo.y <= 0.0f && hi.x >= static_cast<float>(Screen::width) && hi.y >= static_cast<float>(Screen::height);
}

}  // namespace

void Image::ReadFields(FieldReader& f) {
  ReadGraphicFields(f);
  const auto& s = f.Raw("sprite");
  if (s.is_string()) spriteName = s.get<std::string>();
  else if (!s.is_null()) f.Error("sprite", "expected a texture name or null");
  if (f.Read("cornerRadius", cornerRadius) && cornerRadius < 0.0f) f.Error("cornerRadius", "expected 0 or more");
  ReadEnumName(f, "imageType", type, kTypes);
  ReadEnumName(f, "fillMethod", fillMethod, kMethods);
  if (f.Read("fillOrigin", fillOrigin)) {
    // The range depends on fillMethod, which therefore has to be read first.
    int most = fillMethod == FillMethod::Radial360 ? 3 : 1;
    if (fillOrigin < 0 || fillOrigin > most)
      f.Error("fillOrigin", "expected 0 to " + std::to_string(most) + " for " + kMethods[static_cast<int>(fillMethod)]);
  }
  if (f.Read("fillAmount", fillAmount) && (fillAmount < 0.0f || fillAmount > 1.0f))
    f.Error("fillAmount", "expected a number from 0 to 1");
  f.Read("fillClockwise", fillClockwise);
  f.Read("preserveAspect", preserveAspect);
}

const Texture* Image::texture() const {
  if (sprite) return sprite.get();
  if (spriteName.empty()) return nullptr;
  TexturePtr named = Sprites::Find(spriteName);
  // This runs on each draw, so the flag keeps a missing name from filling the log.
  if (!named && !reportedMissing_) {
    reportedMissing_ = true;
    Log::Error("image \"{}\": no texture is registered as \"{}\"; it draws in plain colour", name(), spriteName);
  }
  return named.get();  // the registry keeps it alive
}

void Image::SetNativeSize() {
  const Texture* t = texture();
  auto* rt = rectTransform();
  if (!t || !rt) return;
  // sizeDelta is added to the anchors' span, so it is the whole size only while anchorMin and
  // anchorMax coincide.
  rt->sizeDelta = t->nativeSize();
}

void Image::Populate(UIMeshBuilder& mesh, const Placement& at) {
  const Texture* tex = texture();
  Rect r = at.rect;
  if (preserveAspect && tex && tex->height > 0) r = FitAspect(r, static_cast<float>(tex->width) / static_cast<float>(tex->height));
  const glm::mat3& toScreen = at.toScreen;
  float scale = at.scale();

  Fill fill{fillMethod, fillOrigin, Mathf::Clamp01(fillAmount), fillClockwise};
  BuildShape(r, cornerRadius, CornerSegments(cornerRadius * scale), type == ImageType::Filled ? &fill : nullptr, shape_);
  if (shape_.indices.empty()) return;

  vec4 c = drawColor(at.groupAlpha);
  if (tex || c.a < 1.0f) {
    mesh.Use(tex);
  } else {
    // Plain and opaque: nothing under a screen-filling one shows, and none needs blending.
    if (type == ImageType::Simple && cornerRadius <= 0.0f && CoversScreen(r, toScreen)) mesh.CoverScreen();
    mesh.UseOpaquePlain();
  }
  uint32_t base = 0;
  for (size_t i = 0; i < shape_.points.size(); ++i) {
    vec2 p = shape_.points[i];
    // Measured against the full rectangle, so a fill uncovers the texture instead of squeezing it:
    // half a horizontal fill from the left shows u from 0 to 0.5.
    vec2 uv = tex ? (p - r.min()) / r.size() : mesh.plainUV();
    uint32_t v = mesh.Vertex(vec2(toScreen * vec3(p, 1.0f)), uv, c);
    // The shape's indices count from 0, so they are shifted by the index its first vertex got in
    // the shared mesh.
    if (i == 0) base = v;
  }
  for (size_t i = 0; i + 2 < shape_.indices.size(); i += 3)
    mesh.Triangle(base + shape_.indices[i], base + shape_.indices[i + 1], base + shape_.indices[i + 2]);
}

}  // namespace engine
