#include "engine/core/DistanceField.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

constexpr float kFar = 1e20f;

// One line: d[i] = min over j of (i - j)^2 + f[j], from the lower envelope of the parabolas rooted
// at each j; f is read `stride` apart, d written in a row. `v` and `z` are scratch of n and n + 1 entries.
void Line(const float* f, float* d, int n, int stride, std::vector<int>& v, std::vector<float>& z) {
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<float>::infinity();
  z[1] = std::numeric_limits<float>::infinity();
  auto meet = [&](int q, int p) {  // where the parabolas rooted at q and p cross
    const float fq = f[q * stride] + static_cast<float>(q) * static_cast<float>(q);
    const float fp = f[p * stride] + static_cast<float>(p) * static_cast<float>(p);
    return (fq - fp) / (2.0f * static_cast<float>(q - p));
  };
  for (int q = 1; q < n; ++q) {
    float s = meet(q, v[k]);
    while (s <= z[k]) s = meet(q, v[--k]);  // z[0] is minus infinity: this stops at k = 0
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<float>::infinity();
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < static_cast<float>(q)) ++k;
    const float dq = static_cast<float>(q - v[k]);
    d[q] = dq * dq + f[v[k] * stride];
  }
}

}  // namespace

std::vector<float> SquaredDistanceToInk(const std::vector<uint8_t>& coverage, int w, int h, uint8_t threshold) {
  std::vector<float> field(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (w <= 0 || h <= 0) return field;
  for (size_t i = 0; i < field.size(); ++i) field[i] = coverage[i] >= threshold ? 0.0f : kFar;
  std::vector<float> line(static_cast<size_t>(std::max(w, h)));
  std::vector<int> v(line.size());
  std::vector<float> z(line.size() + 1);
  for (int x = 0; x < w; ++x) {
    Line(&field[static_cast<size_t>(x)], line.data(), h, w, v, z);
    for (int y = 0; y < h; ++y) field[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = line[static_cast<size_t>(y)];
  }
  for (int y = 0; y < h; ++y) {
    float* row = &field[static_cast<size_t>(y) * static_cast<size_t>(w)];
    Line(row, line.data(), w, 1, v, z);
    std::copy(line.begin(), line.begin() + w, row);
  }
  return field;
}

}  // namespace engine
