/*
 * Lays out a string in the element's rectangle and draws its glyphs as quads from the default
 * font's atlas. layoutIn caches the placed glyphs in canvas units and sets shownSize_, from which
 * bakeSize derives the pixel size to bake, so layout has to come first. Prepare bakes the glyphs
 * ahead of drawing. Populate fetches them at the same size, gathers them in quads_, and has emit
 * send them once for the outline, if there is one, and once for the text.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "engine/ui/FieldEnum.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMeshBuilder.h"

namespace engine {

namespace {
constexpr std::array<const char*, 9> kAnchors = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};
}  // namespace

void Text::ReadFields(FieldReader& f) {
  ReadGraphicFields(f);
  f.Read("text", text);
  if (f.Read("fontSize", fontSize) && fontSize <= 0.0f) f.Error("fontSize", "expected a size above 0");
  ReadEnumName(f, "alignment", alignment, kAnchors);
  f.Read("wrapping", wrapping);
  if (f.Read("lineSpacing", lineSpacing) && lineSpacing <= 0.0f) f.Error("lineSpacing", "expected a number above 0");
  f.Read("shrinkToFit", shrinkToFit);
  f.Read("outlineColor", outlineColor);
  if (f.Read("outlineWidth", outlineWidth) && outlineWidth < 0.0f) f.Error("outlineWidth", "expected 0 or more");
}

std::string Text::FormatText(std::string_view format, fmt::format_args args) {
  try {
    return fmt::vformat(format, args);
  } catch (const fmt::format_error& e) {
    // A bad format string is logged and shown as it stands, so the mistake is visible on screen
    // and the exception goes no further.
    Log::Error("text format \"{}\": {}", format, e.what());
    return std::string(format);
  }
}

vec2 Text::preferredSize() const { return MeasureText(Font::Default(), text, fontSize, 0.0f, lineSpacing); }

const TextLines& Text::lines() const {
  const RectTransform* rt = GetComponent<RectTransform>();
  // Without a RectTransform the area is empty, with zero width and height.
  return layoutIn(rt ? rt->rect() : Rect{});
}

const TextLines& Text::layoutIn(const Rect& area) const {
  // Compared field by field, so a label whose text is set every frame to the same value costs no layout.
  if (!(key_.text == text && key_.fontSize == fontSize && key_.lineSpacing == lineSpacing && key_.alignment == alignment &&
        key_.wrapping == wrapping && key_.shrinkToFit == shrinkToFit && key_.area.x == area.x && key_.area.y == area.y &&
        key_.area.width == area.width && key_.area.height == area.height)) {
    // Colour, outline and screen scale are left out of the key because they don't move glyphs, so
    // changing them costs no new layout.
    key_ = LayoutKey{text, fontSize, lineSpacing, alignment, wrapping, shrinkToFit, area};
    shownSize_ = fontSize;
    if (shrinkToFit && !wrapping) {
      const float width = preferredSize().x;
      // Text 500 wide at size 40 in an area 400 wide is shown at 32. The width is measured at
      // fontSize, not at the last shownSize_, so repeated layouts don't shrink it further.
      if (width > area.width && area.width > 0.0f) shownSize_ = fontSize * area.width / width;
    }
    LayoutText(Font::Default(), text, TextStyle{shownSize_, alignment, wrapping, lineSpacing}, area, lines_);
  }
  return lines_;
}

void Text::emit(UIMeshBuilder& mesh, const glm::mat3& toScreen, vec4 color, float grow, vec2 uvPerUnit) {
  for (const GlyphQuad& q : quads_) {
    vec2 lo = q.lo - grow, hi = q.hi + grow;
    const vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    vec2 pos[4];
    for (int i = 0; i < 4; ++i) pos[i] = vec2(toScreen * vec3(local[i], 1.0f));
    // The uvs widen by the same distance as the quad, so the glyph keeps its place and size and
    // only the margin around it grows. The glyph's own uv bounds go along with the quad, since the
    // widened uvs reach past them.
    vec2 uv0 = q.uv0 - uvPerUnit * grow, uv1 = q.uv1 + uvPerUnit * grow;
    const vec2 uv[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    mesh.Quad(pos, uv, color, grow > 0.0f ? vec4(q.uv0, q.uv1) : vec4(0.0f));
  }
}

// Size on screen in pixels, so enlarged text is baked larger instead of being stretched.
int Text::bakeSize(const Placement& at) const { return Font::BakeSizeFor(shownSize_ * at.scale()); }

void Text::Prepare(const Placement& at) {
  const TextLines& laidOut = layoutIn(at.rect);
  const int size = bakeSize(at);
  for (const PlacedGlyph& g : laidOut.glyphs) Font::Default().Bake(g.codepoint, size);
}

void Text::Populate(UIMeshBuilder& mesh, const Placement& at) {
  layoutIn(at.rect);
  if (lines_.glyphs.empty()) return;
  Font& font = Font::Default();
  const int size = bakeSize(at);
  // Text of size 20 baked at 40 pixels gives 0.5, which brings baked offsets and extents back to
  // canvas units.
  const float k = shownSize_ / static_cast<float>(size);  // baked pixels -> canvas units
  quads_.clear();
  for (const PlacedGlyph& g : lines_.glyphs) {
    const Font::Baked* b = font.Bake(g.codepoint, size);
    // Glyphs that have no baked image or an empty slot add no quad.
    if (!b || b->slot.w == 0) continue;
    vec2 extent(static_cast<float>(b->slot.w), static_cast<float>(b->slot.h));
    vec2 corner(static_cast<float>(b->slot.x), static_cast<float>(b->slot.y));
    vec2 lo = g.pen + b->offset * k;
    quads_.push_back({lo, lo + extent * k, font.atlas().UV(corner), font.atlas().UV(corner + extent)});
  }
  const glm::mat3& toScreen = at.toScreen;
  const Texture* atlas = font.atlas().texture().get();
  vec4 c = drawColor(at.groupAlpha);
  if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
    // Copies of the glyphs one outline width away all round, drawn in one pass: a software rasteriser
    // pays for every blended pixel, and eight layers of them were most of the frame's text.
    const vec2 uvPerUnit = font.atlas().UV(vec2(1.0f)) / k;
    mesh.UseOutline(atlas, uvPerUnit * outlineWidth);
    // Multiplying by the text's alpha makes the outline fade with it.
    emit(mesh, toScreen, outlineColor * vec4(1, 1, 1, c.a), outlineWidth, uvPerUnit);
  }
  // The text goes after the outline so that it lies on top.
  mesh.Use(atlas);
  emit(mesh, toScreen, c);
}

}  // namespace engine
