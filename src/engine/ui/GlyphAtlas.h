#pragma once
// One coverage texture (shown white, with the coverage as alpha) that holds every baked glyph and a
// white block for plain colour. Glyphs are packed on shelves; the texture grows upwards when full, so glyphs already
// placed keep their pixels.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class GlyphAtlas {
 public:
  struct Slot {
    int x = 0, y = 0, w = 0, h = 0;  // pixels, y up from the bottom row
  };

  GlyphAtlas(int width = 1024, int height = 256, int maxHeight = 4096);

  // Room for a w x h image (plus a clear border); false when the atlas is full at its largest.
  bool Allocate(int w, int h, Slot& out);
  // Copies an 8-bit coverage image whose rows run top to bottom into a slot.
  void Write(const Slot& slot, const uint8_t* coverage, int stride);

  const TexturePtr& texture() const { return texture_; }
  vec2 UV(vec2 pixel) const { return pixel / vec2(static_cast<float>(texture_->width), static_cast<float>(texture_->height)); }
  vec2 whiteUV() const { return UV(vec2(2.0f, 2.0f)); }

 private:
  struct Shelf {
    int y, height, used;
  };
  bool grow();

  TexturePtr texture_;
  std::vector<Shelf> shelves_;
  int top_ = 0;  // first row above the last shelf
  int maxHeight_;
};

}  // namespace engine
