#pragma once
// The UI's TrueType font: metrics for layout at any size (these work headless) and glyphs baked on
// demand into the glyph atlas at a few pixel sizes, the nearest one above what is drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/GlyphAtlas.h"

struct stbtt_fontinfo;

namespace engine {

class Font {
 public:
  struct Baked {
    GlyphAtlas::Slot slot;  // w == 0: no ink (a space)
    vec2 offset{0.0f};      // the bitmap's bottom left from the pen on the baseline, baked pixels, y up
  };

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The UI font: the file named by the environment variable BR_FONT_PATH, else the built-in path.
  // Loaded on first use; when it cannot be read, one error is logged and text measures and draws empty.
  static Font& Default();
  static std::string DefaultPath();

  // False with a message naming the file when it is not a usable TrueType font.
  bool Load(const std::string& path, std::string* error);
  bool loaded() const { return info_ != nullptr; }

  // Metrics at a font size (the em size, in whatever units the caller lays out in).
  float Ascent(float size) const { return ascent_ * Scale(size); }
  float Descent(float size) const { return descent_ * Scale(size); }  // below the baseline: negative
  float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * Scale(size); }
  float Advance(uint32_t codepoint, float size) const;
  float Kerning(uint32_t left, uint32_t right, float size) const;

  // A glyph at a bake size in pixels; nullptr when the atlas has no room left.
  const Baked* Bake(uint32_t codepoint, int pixelSize);
  // The bake size used for glyphs drawn `pixels` tall (em size).
  static int BakeSizeFor(float pixels);
  GlyphAtlas& atlas() { return atlas_; }

 private:
  struct Metrics {
    int index;
    int advance;
  };
  float Scale(float size) const { return size * emScale_; }
  const Metrics& metrics(uint32_t codepoint) const;

  std::vector<unsigned char> data_;
  std::unique_ptr<stbtt_fontinfo> info_;
  float emScale_ = 0.0f;  // font units -> em units
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  mutable std::unordered_map<uint32_t, Metrics> metrics_;
  mutable std::unordered_map<uint64_t, float> kerning_;
  std::unordered_map<uint64_t, Baked> baked_;
  GlyphAtlas atlas_;
  bool atlasFullReported_ = false;
};

}  // namespace engine
