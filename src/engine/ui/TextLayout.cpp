/*
 * Turns UTF-8 into code points, breaks them into lines held as index ranges, and gives the code
 * points of each line pen positions on its baseline. LayoutText and MeasureText decode, break and
 * size through the same helpers, so the same text, font and width measure alike in both. Y grows
 * upwards, so successive lines lower the baseline.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

namespace engine {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

struct Line {
  size_t begin, end;  // code points [begin, end), trailing spaces excluded
  float width;
};

float Width(const Font& font, const std::vector<uint32_t>& cps, size_t begin, size_t end, float size) {
  float w = 0.0f;
  for (size_t i = begin; i < end; ++i) {
    w += font.Advance(cps[i], size);
    if (i + 1 < end) w += font.Kerning(cps[i], cps[i + 1], size);
  }
  return w;
}

// Greedy line breaking; maxWidth <= 0 breaks at newlines only.
void BreakLines(const Font& font, const std::vector<uint32_t>& cps, float size, float maxWidth, std::vector<Line>& lines) {
  lines.clear();
  size_t start = 0;
  // The <= allows a pass at the very end: "a\n" gives two lines, the second empty, and empty text
  // gives one empty line.
  while (start <= cps.size()) {
    size_t end = start;
    while (end < cps.size() && cps[end] != '\n') ++end;
    // One paragraph [start, end).
    size_t lineStart = start;
    while (true) {
      size_t i = lineStart, lastBreak = SIZE_MAX;
      float w = 0.0f;
      size_t lineEnd = end;
      for (; i < end; ++i) {
        if (cps[i] == ' ') lastBreak = i;
        float adv = font.Advance(cps[i], size) + (i > lineStart ? font.Kerning(cps[i - 1], cps[i], size) : 0.0f);
        // With glyphs 10 wide, no kerning and maxWidth 30, "ab cd" overflows at c and breaks at
        // the space, while "abcd" breaks before d. An overhanging space is trimmed later, so it
        // forces no break. The i > lineStart test keeps a width narrower than one glyph from
        // stalling the loop.
        if (maxWidth > 0.0f && w + adv > maxWidth && i > lineStart && cps[i] != ' ') {
          lineEnd = lastBreak != SIZE_MAX ? lastBreak : i;
          break;
        }
        w += adv;
      }
      size_t trimmed = lineEnd;
      while (trimmed > lineStart && cps[trimmed - 1] == ' ') --trimmed;
      // Measured again because w may still hold trailing spaces and part of the word that moves to
      // the next line.
      lines.push_back({lineStart, trimmed, Width(font, cps, lineStart, trimmed, size)});
      if (lineEnd >= end) break;
      lineStart = lineEnd;
      while (lineStart < end && cps[lineStart] == ' ') ++lineStart;
      if (lineStart >= end) break;
    }
    start = end + 1;
  }
}

vec2 BlockSize(const Font& font, const std::vector<Line>& lines, float size, float lineSpacing) {
  if (lines.empty()) return vec2(0.0f);
  float width = 0.0f;
  for (auto& l : lines) width = std::max(width, l.width);
  float height = (font.Ascent(size) - font.Descent(size)) + font.LineHeight(size) * lineSpacing * static_cast<float>(lines.size() - 1);
  return vec2(width, height);
}

}  // namespace

void DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
  out.clear();
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(kReplacement);
      // Only the lead byte is skipped, so a valid character right after it is still decoded.
      ++i;
      continue;
    }
    // Dropping carriage returns makes "\r\n" a single newline.
    if (c != '\r') out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
}

void LayoutText(const Font& font, std::string_view utf8, const TextStyle& style, const Rect& area, TextLines& out) {
  out.glyphs.clear();
  std::vector<uint32_t> cps;
  DecodeUtf8(utf8, cps);
  std::vector<Line> lines;
  BreakLines(font, cps, style.fontSize, style.wrap ? area.width : 0.0f, lines);
  out.lineCount = static_cast<int>(lines.size());
  out.size = BlockSize(font, lines, style.fontSize, style.lineSpacing);
  // BreakLines reports one empty line here, so the count and size are reset to match MeasureText.
  if (cps.empty()) {
    out.lineCount = 0;
    out.size = vec2(0.0f);
    return;
  }

  // Relies on the enumerator order of TextAnchor: LowerCenter is 7, so column 1 and row 2.
  int a = static_cast<int>(style.alignment);
  int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
  float top = row == 0 ? area.y + area.height
              : row == 1 ? area.center().y + out.size.y * 0.5f
                         : area.y + out.size.y;
  float lineHeight = font.LineHeight(style.fontSize) * style.lineSpacing;
  float baseline = top - font.Ascent(style.fontSize);
  for (const Line& l : lines) {
    float x = column == 0 ? area.x : column == 1 ? area.center().x - l.width * 0.5f : area.x + area.width - l.width;
    for (size_t i = l.begin; i < l.end; ++i) {
      out.glyphs.push_back({cps[i], vec2(x, baseline)});
      // The same sums as in Width, so a right-aligned line ends at the area's edge.
      x += font.Advance(cps[i], style.fontSize);
      if (i + 1 < l.end) x += font.Kerning(cps[i], cps[i + 1], style.fontSize);
    }
    baseline -= lineHeight;
  }
}

vec2 MeasureText(const Font& font, std::string_view utf8, float fontSize, float maxWidth, float lineSpacing) {
  std::vector<uint32_t> cps;
  DecodeUtf8(utf8, cps);
  if (cps.empty()) return vec2(0.0f);
  std::vector<Line> lines;
  BreakLines(font, cps, fontSize, maxWidth, lines);
  return BlockSize(font, lines, fontSize, lineSpacing);
}

}  // namespace engine
