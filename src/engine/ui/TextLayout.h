#pragma once
// Lays text out in lines: UTF-8 in, glyph pen positions out. Lines break at newlines and, when wrapping,
// at spaces so that each line fits the width (a word longer than a line breaks between letters).
// Positions are in the caller's units; the font scales with the size.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Font;

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
  float fontSize = 40.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1.0f;  // times the font's line height
};

struct PlacedGlyph {
  uint32_t codepoint;
  vec2 pen;  // on the baseline
};

struct TextLines {
  std::vector<PlacedGlyph> glyphs;
  int lineCount = 0;
  vec2 size{0.0f};  // the widest line by the height from the first line's ascent to the last one's descent
};

// Places the text in `area` by the style's alignment.
void LayoutText(const Font& font, std::string_view utf8, const TextStyle& style, const Rect& area, TextLines& out);
// The size of the text on its own: lines break at newlines, and at `maxWidth` when it is above 0.
vec2 MeasureText(const Font& font, std::string_view utf8, float fontSize, float maxWidth = 0.0f, float lineSpacing = 1.0f);

// UTF-8 to code points; a malformed byte becomes U+FFFD.
void DecodeUtf8(std::string_view utf8, std::vector<uint32_t>& out);

}  // namespace engine
