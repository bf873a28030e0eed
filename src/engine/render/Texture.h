#pragma once
// A CPU-side image, RGBA8 or coverage only (one byte a pixel, shown as white with that alpha: a
// quarter of the memory for masks such as a glyph atlas); the GPU backend uploads it whenever its
// version changes: the whole image,
// or only the rectangle changed since its last upload when every change since then was marked as a
// region (a glyph written into an atlas sends its own few rows, not the atlas).
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

inline uint64_t NewTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

enum class TextureFormat { RGBA8, Coverage8 };

struct Texture {
  std::string name;
  int width = 0, height = 0;
  TextureFormat format = TextureFormat::RGBA8;
  std::vector<uint8_t> pixels;  // width * height * bytesPerPixel(), row 0 at the bottom
  bool linearFilter = true;
  // Its size in layout units when its pixels were drawn at another resolution (a picture drawn at the
  // size the screen shows it); zero: the same as its pixels.
  vec2 layoutSize{0.0f};
  bool repeat = false;
  uint64_t version = 1;  // bumped by MarkChanged / MarkRegionChanged after changing pixels
  // Unique per texture made: with the address, it lets a GPU cache tell a new texture from a freed one
  // that had the same address.
  uint64_t id = NewTextureId();

  void MarkChanged() {
    ++version;
    pending = Region{0, 0, width, height};
  }
  // Pixels changed inside x, y, w, h only (rows from the bottom).
  void MarkRegionChanged(int x, int y, int w, int h) {
    ++version;
    if (pending.empty()) {
      pending = Region{x, y, x + w, y + h};
    } else {
      pending = Region{std::min(pending.x0, x), std::min(pending.y0, y), std::max(pending.x1, x + w),
                       std::max(pending.y1, y + h)};
    }
  }
  vec2 nativeSize() const {
    return layoutSize.x > 0.0f && layoutSize.y > 0.0f ? layoutSize : vec2(static_cast<float>(width), static_cast<float>(height));
  }
  int bytesPerPixel() const { return format == TextureFormat::RGBA8 ? 4 : 1; }
  // Frees the CPU copy; the size stays. Only for a texture the GPU keeps, or one nothing draws.
  void DropPixels() { std::vector<uint8_t>().swap(pixels); }
  void Resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(bytesPerPixel()), 0);
    MarkChanged();
  }

  // What changed since the GPU copy was last made; the backend takes it (empties it) when it uploads.
  struct Region {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };
  mutable Region pending;
};
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
