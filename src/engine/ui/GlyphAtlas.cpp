#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kBorder = 1;  // clear pixels around each glyph so linear filtering does not bleed
constexpr int kWhite = 4;   // the white block in the bottom left corner
}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height, int maxHeight) : maxHeight_(maxHeight) {
  texture_ = std::make_shared<Texture>();
  texture_->name = "ui_glyphs";
  texture_->format = TextureFormat::Coverage8;
  texture_->Resize(width, height);
  for (int y = 0; y < kWhite; ++y) std::fill_n(&texture_->pixels[static_cast<size_t>(y) * width], kWhite, uint8_t{255});
  shelves_.push_back({0, kWhite, kWhite});
  top_ = kWhite;
}

bool GlyphAtlas::grow() {
  int h = texture_->height;
  if (h >= maxHeight_) return false;
  int newH = std::min(h * 2, maxHeight_);
  texture_->pixels.resize(static_cast<size_t>(texture_->width) * newH, 0);
  texture_->height = newH;
  texture_->MarkChanged();
  return true;
}

bool GlyphAtlas::Allocate(int w, int h, Slot& out) {
  int bw = w + 2 * kBorder, bh = h + 2 * kBorder;
  if (bw > texture_->width) return false;
  // The first shelf tall enough, but not wastefully tall, with room left.
  for (Shelf& s : shelves_)
    if (bh <= s.height && bh * 10 >= s.height * 7 && s.used + bw <= texture_->width) {
      out = {s.used + kBorder, s.y + kBorder, w, h};
      s.used += bw;
      return true;
    }
  while (top_ + bh > texture_->height)
    if (!grow()) return false;
  shelves_.push_back({top_, bh, bw});
  out = {kBorder, top_ + kBorder, w, h};
  top_ += bh;
  return true;
}

void GlyphAtlas::Write(const Slot& slot, const uint8_t* coverage, int stride) {
  const int width = texture_->width;
  for (int row = 0; row < slot.h; ++row) {
    int y = slot.y + slot.h - 1 - row;  // the image's top row is the slot's highest
    std::copy_n(&coverage[row * stride], slot.w, &texture_->pixels[static_cast<size_t>(y) * width + slot.x]);
  }
  texture_->MarkRegionChanged(slot.x, slot.y, slot.w, slot.h);
}

}  // namespace engine
