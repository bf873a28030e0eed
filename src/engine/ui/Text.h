#pragma once
// A text label: laid out in its rectangle by the alignment, wrapped at its width when wrapping is on,
// drawn as glyph quads from the glyph atlas with an optional outline (copies in the outline colour
// around it). It takes no pointer hits unless raycastTarget is switched on, so labels over the game
// never swallow a tap. Layout works headless (measuring needs only the font file).
#include <fmt/format.h>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 40.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrapping = true;
  float lineSpacing = 1.0f;
  vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float outlineWidth = 0.0f;  // canvas units; 0: no outline
  // An unwrapped text wider than its rectangle is drawn smaller until it fits (a counter that grows).
  bool shrinkToFit = false;

  Text() { raycastTarget = false; }

  void ReadFields(FieldReader& f) override;
  void Prepare(const Placement& at) override;
  void Populate(UIMeshBuilder& mesh, const Placement& at) override;

  void SetText(std::string value) { text = std::move(value); }
  // Sets the text from a format such as "{0}/{1}" (fmt syntax). A bad format is logged and shown as is.
  template <class... A>
  void SetFormat(std::string_view format, const A&... args) {
    text = FormatText(format, fmt::make_format_args(args...));
  }
  static std::string FormatText(std::string_view format, fmt::format_args args);

  // The size the text takes unwrapped, in canvas units.
  vec2 preferredSize() const;
  // The glyphs laid out in the current rectangle (recomputed only when the text or the rectangle changed).
  const TextLines& lines() const;
  // The font size it is laid out and drawn at: `fontSize`, or less when it shrinks to fit.
  float shownFontSize() const { return shownSize_; }

 private:
  struct LayoutKey {
    std::string text;
    float fontSize = -1.0f, lineSpacing = 0.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrapping = false;
    bool shrinkToFit = false;
    Rect area;
  };
  const TextLines& layoutIn(const Rect& area) const;
  int bakeSize(const Placement& at) const;  // after layoutIn, which settles the shown size
  // A glyph's quad in the rectangle's space and its corners in the atlas.
  struct GlyphQuad {
    vec2 lo, hi, uv0, uv1;
  };
  // The glyph quads, grown by `grow` canvas units all round with their uvs (`uvPerUnit` a unit), and
  // then each with its glyph's box in the atlas.
  void emit(UIMeshBuilder& mesh, const glm::mat3& toScreen, vec4 color, float grow = 0.0f, vec2 uvPerUnit = vec2(0.0f));

  mutable LayoutKey key_;
  mutable float shownSize_ = 40.0f;
  mutable TextLines lines_;
  std::vector<GlyphQuad> quads_;
};

}  // namespace engine
