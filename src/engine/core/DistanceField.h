#pragma once
// Exact Euclidean distance fields of images, in two separable passes (columns, then rows) of the
// lower-envelope method: linear in the pixel count whatever the distances, so an outline or a glow of
// any width costs the same.
#include <cstdint>
#include <vector>

namespace engine {

// For a w x h image of coverage (row-major), the squared distance in pixels from every pixel to the
// nearest pixel whose coverage is at least `threshold` (0 on such pixels; a huge value when none is).
std::vector<float> SquaredDistanceToInk(const std::vector<uint8_t>& coverage, int w, int h, uint8_t threshold = 128);

}  // namespace engine
