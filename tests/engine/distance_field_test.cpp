// The distance field against the distances worked out pixel by pixel, on shapes whose nearest ink
// lies in every direction, and on an image with no ink.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/DistanceField.h"

namespace {

TEST(DistanceField, EveryPixelGetsTheSquaredDistanceToTheNearestInk) {
  const int w = 37, h = 23;
  struct Case {
    const char* shape;
    std::vector<std::pair<int, int>> ink;
  } cases[] = {
      {"one dot", {{18, 11}}},
      {"two far corners", {{0, 0}, {36, 22}}},
      {"a slanted line", {{3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {30, 20}}},
      {"a ring of dots", {{10, 5}, {26, 5}, {10, 17}, {26, 17}, {18, 2}, {18, 20}, {5, 11}, {31, 11}}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> coverage(static_cast<size_t>(w * h), 40);  // faint: below the threshold
    for (auto [x, y] : c.ink) coverage[static_cast<size_t>(y * w + x)] = 200;
    std::vector<float> field = engine::SquaredDistanceToInk(coverage, w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float nearest = 1e30f;
        for (auto [ix, iy] : c.ink) nearest = std::min(nearest, static_cast<float>((x - ix) * (x - ix) + (y - iy) * (y - iy)));
        ASSERT_FLOAT_EQ(field[static_cast<size_t>(y * w + x)], nearest) << c.shape << " at " << x << ", " << y;
      }
  }
  std::vector<float> none = engine::SquaredDistanceToInk(std::vector<uint8_t>(static_cast<size_t>(w * h), 127), w, h);
  for (float d : none) ASSERT_GT(d, 1e18f) << "no ink: every pixel is far from it";
}

}  // namespace
