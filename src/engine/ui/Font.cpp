/*
 * Loads a TrueType file with stb_truetype and answers measuring and baking requests through caches
 * that fill on demand. Advances and kerning are cached in font units and scaled on each call, so
 * one entry serves every size, while baked glyphs are cached per pixel size. Without a loaded
 * font, lookups give zero metrics and glyphs with no ink.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// Sizes glyphs are baked at; larger text scales the largest up.
constexpr int kBakeSizes[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128, 160};
}  // namespace

Font::Font() = default;
// Defined here because destroying info_ needs the complete stbtt_fontinfo, which the header only
// declares.
Font::~Font() = default;

std::string Font::DefaultPath() {
  const char* env = std::getenv("BR_FONT_PATH");
  return env && *env ? env : BR_FONT_PATH;
}

Font& Font::Default() {
  static Font font;
  static bool tried = false;
  if (!tried) {
    tried = true;
    std::string error;
    if (!font.Load(DefaultPath(), &error)) Log::Error("{}", error);
  }
  return font;
}

bool Font::Load(const std::string& path, std::string* error) {
  // info_ points into the bytes of data_, so it goes before they are replaced. The caches go too:
  // they may hold the previous font's values, or zeros stored while no font was loaded.
  info_.reset();
  metrics_.clear();
  kerning_.clear();
  baked_.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "the UI font " + path + " cannot be read (set BR_FONT_PATH to a TrueType font)";
    return false;
  }
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto info = std::make_unique<stbtt_fontinfo>();
  int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
  if (data_.size() < 12 || offset < 0 || !stbtt_InitFont(info.get(), data_.data(), offset)) {
    *error = "the UI font " + path + " is not a TrueType font (set BR_FONT_PATH to one)";
    return false;
  }
  info_ = std::move(info);
  // The scale for an em of one pixel, so multiplying by a size is enough later. In a font of 2048
  // units per em, an advance of 1024 at size 32 gives 16.
  emScale_ = stbtt_ScaleForMappingEmToPixels(info_.get(), 1.0f);
  stbtt_GetFontVMetrics(info_.get(), &ascent_, &descent_, &lineGap_);
  return true;
}

const Font::Metrics& Font::metrics(uint32_t codepoint) const {
  auto it = metrics_.find(codepoint);
  if (it != metrics_.end()) return it->second;
  Metrics m{0, 0};
  if (info_) {
    m.index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
    int lsb = 0;
    stbtt_GetGlyphHMetrics(info_.get(), m.index, &m.advance, &lsb);
  }
  return metrics_.emplace(codepoint, m).first->second;
}

float Font::Advance(uint32_t codepoint, float size) const { return static_cast<float>(metrics(codepoint).advance) * Scale(size); }

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
  if (!info_) return 0.0f;
  // The left codepoint fills the high 32 bits, so a pair and its reverse get separate entries.
  uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
  auto it = kerning_.find(key);
  if (it == kerning_.end()) {
    int k = stbtt_GetGlyphKernAdvance(info_.get(), metrics(left).index, metrics(right).index);
    it = kerning_.emplace(key, static_cast<float>(k)).first;
  }
  return it->second * Scale(size);
}

int Font::BakeSizeFor(float pixels) {
  // The sizes must stay in ascending order for the first match to be the nearest: 18 gives 20, and
  // 200 falls through to 160.
  for (int s : kBakeSizes)
    if (static_cast<float>(s) >= pixels) return s;
  return kBakeSizes[std::size(kBakeSizes) - 1];
}

// The pointer returned stays valid while more glyphs are baked, since unordered_map does not move
// its elements; Load clears them.
const Font::Baked* Font::Bake(uint32_t codepoint, int pixelSize) {
  uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
  auto it = baked_.find(key);
  if (it != baked_.end()) return &it->second;
  Baked b;
  if (info_) {
    float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), static_cast<float>(pixelSize));
    int w = 0, h = 0, xoff = 0, yoff = 0;
    int index = metrics(codepoint).index;
    // yoff counts down from the baseline: yoff -10 with h 12 ends 2 pixels below it, so the stored
    // offset is -2.
    unsigned char* bitmap = stbtt_GetGlyphBitmap(info_.get(), scale, scale, index, &w, &h, &xoff, &yoff);
    if (bitmap && w > 0 && h > 0) {
      // A failed allocation is not cached, so a later call tries again, but the error is logged
      // once.
      if (!atlas_.Allocate(w, h, b.slot)) {
        stbtt_FreeBitmap(bitmap, nullptr);
        if (!atlasFullReported_) Log::Error("the UI glyph atlas is full; some text is not drawn");
        atlasFullReported_ = true;
        return nullptr;
      }
      atlas_.Write(b.slot, bitmap, w);
      // stb gives the top left below the baseline (y down); the atlas wants the bottom left, y up.
      b.offset = vec2(static_cast<float>(xoff), static_cast<float>(-(yoff + h)));
    }
    if (bitmap) stbtt_FreeBitmap(bitmap, nullptr);
  }
  return &baked_.emplace(key, b).first->second;
}

}  // namespace engine
