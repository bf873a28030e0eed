#pragma once
// A CPU-side RGBA8 image; the GPU backend uploads it whenever its version changes.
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

struct Texture {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4, row 0 at the bottom
  bool linearFilter = true;
  bool repeat = false;
  uint64_t version = 1;  // bump after changing pixels
  // Unique per texture made: with the address, it lets a GPU cache tell a new texture from a freed one
  // that had the same address.
  uint64_t id = NewTextureId();

  void MarkChanged() { ++version; }
  void Resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    MarkChanged();
  }
};
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
