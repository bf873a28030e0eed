/*
 * Checks the random number generator in two layers: Pcg32 as an object of its own, and the static
 * Random functions, which share one state. Tests of Random therefore call InitState first, so that
 * a result depends on the test's own seed and not on which tests ran before. Some tests compare
 * exact outputs, others check bounds, and the last ones compare counts of draws with a uniform
 * spread. As the seeds are fixed, even the statistical tests give the same verdict on every run.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(Random, Pcg32MatchesTheReferenceOutput) {
  // The first outputs of the reference pcg32-demo, seeded with pcg32_srandom_r(42, 54).
  Pcg32 generator(42u, 54u);
  const std::array<std::uint32_t, 6> expected = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                                 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (std::uint32_t value : expected) EXPECT_EQ(generator.Next(), value);
}

TEST(Random, SeededSequenceIsPinned) {
  // Every seeded run of the game depends on these exact numbers; a change here changes every replay.
  Random::InitState(12345);
  // The ints, value() and the float range all draw from one stream, so adding or moving a call
  // shifts the numbers after it.
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(Random::Range(0, 100));
  const float f = Random::value();
  const float g = Random::Range(-2.0f, 3.0f);
  EXPECT_EQ(ints, (std::vector<int>{42, 42, 23, 40, 77, 91, 34, 23}));
  EXPECT_EQ(f, 0x1.ca3fa8p-1f);  // 15015892 / 2^24
  EXPECT_EQ(g, 0x1.ecbadp-1f);
}

TEST(Random, SameSeedGivesTheSameSequence) {
  auto draw = [](std::uint64_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 200; ++i) {
      out.push_back(static_cast<float>(Random::Range(-1000, 1000)));
      out.push_back(Random::Range(-5.0f, 5.0f));
      out.push_back(Random::value());
    }
    return out;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_EQ(draw(0), draw(0));
  EXPECT_NE(draw(7), draw(8));
  EXPECT_NE(draw(0), draw(1));
}

struct IntCase {
  int min, max;
};

TEST(Random, IntRangeStaysInBounds) {
  const IntCase cases[] = {{0, 10},       {-5, 5},          {-10, -3},           {0, 1},
                           {-1, 0},       {1000, 1003},     {INT_MIN, INT_MAX},  {INT_MIN, INT_MIN + 1},
                           {INT_MAX - 1, INT_MAX}, {INT_MIN, 0}, {0, INT_MAX}};
  Random::InitState(1);
  for (const IntCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // INT_MAX - INT_MIN is 4294967295, too large for an int, so the subtraction is done in long
    // long.
    const long long span = static_cast<long long>(c.max) - c.min;
    // Only narrow ranges can be covered fully: with 10 values, 2000 fair draws miss a given one
    // with a chance below 10^-91.
    if (span <= 10) {
      EXPECT_EQ(static_cast<long long>(seen.size()), span);  // every value comes up
    }
  }
}

TEST(Random, IntRangeGivesMinWhenEmpty) {
  Random::InitState(1);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(7, 3), 7);
  EXPECT_EQ(Random::Range(-3, -7), -3);
  EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

struct FloatCase {
  float min, max;
};

TEST(Random, FloatRangeStaysInBoundsBothEndsIncluded) {
  const FloatCase cases[] = {{0.0f, 1.0f},  {-2.5f, 2.5f},   {0.1f, 0.3f},   {-10.0f, -9.9f},
                             {3.0f, 3.0f},  {5.0f, -5.0f},   {1e-3f, 1.0000001e-3f}, {-1e30f, 1e30f}};
  Random::InitState(2);
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "Range(" << c.min << "f, " << c.max << "f)");
    // The case {5, -5} is given backwards, so the ends are sorted before checking; unlike the int
    // version, it need not return min.
    const float lo = std::fmin(c.min, c.max), hi = std::fmax(c.min, c.max);
    for (int i = 0; i < 2000; ++i) {
      const float v = Random::Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, ValueIsWithinZeroAndOne) {
  Random::InitState(3);
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(Random, BelowReachesBothEndsOfItsRange) {
  // value() is Below(2^24 + 1) / 2^24; a tiny bound shows that both ends are drawn.
  Pcg32 generator = Pcg32::FromSeed(4);
  std::set<std::uint32_t> seen;
  for (int i = 0; i < 200; ++i) seen.insert(generator.Below(3));
  EXPECT_EQ(seen, (std::set<std::uint32_t>{0, 1, 2}));
  // No unsigned number lies below 0, yet the call must return 0, which a plain remainder by the
  // bound could not give.
  EXPECT_EQ(generator.Below(0), 0u);
  EXPECT_EQ(generator.Below(1), 0u);
}

// Pearson's chi-square of counts against a uniform expectation.
double ChiSquare(const std::vector<int>& counts, int draws) {
  const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
  double sum = 0.0;
  // With 5000 draws in 10 cells expected is 500, and a count of 520 adds 20 * 20 / 500 = 0.8.
  for (int c : counts) sum += (c - expected) * (c - expected) / expected;
  return sum;
}

TEST(Random, IntRangeIsRoughlyUniform) {
  Random::InitState(5);
  std::vector<int> counts(10, 0);
  const int draws = 5000;
  // Adding 4 maps -4..5 to cells 0..9; 6 is excluded, and drawing it would write past the vector.
  for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(Random::Range(-4, 6) + 4)];
  EXPECT_LT(ChiSquare(counts, draws), 27.88);  // 9 degrees of freedom, p = 0.001
}

TEST(Random, IntRangeHasNoModuloBias) {
  // Over 3 * 2^30 values a plain "next % span" would draw the first third half of the time.
  Random::InitState(6);
  const int min = INT_MIN;
  const int max = static_cast<int>(static_cast<long long>(INT_MIN) + 3LL * (1LL << 30));
  int firstThird = 0;
  const int draws = 6000;
  for (int i = 0; i < draws; ++i)
    if (static_cast<long long>(Random::Range(min, max)) - min < (1LL << 30)) ++firstThird;
  // The share's standard deviation is about 0.006, so 0.03 leaves room for chance, while a biased
  // half would miss by 0.167.
  EXPECT_NEAR(static_cast<double>(firstThird) / draws, 1.0 / 3.0, 0.03);
}

TEST(Random, FloatValueIsRoughlyUniform) {
  Random::InitState(7);
  std::vector<int> counts(10, 0);
  const int draws = 5000;
  double sum = 0.0;
  for (int i = 0; i < draws; ++i) {
    const float v = Random::value();
    sum += v;
    // value() may return exactly 1, which gives 10 here, so it is put into the last cell.
    ++counts[std::min<size_t>(static_cast<size_t>(v * 10.0f), 9)];
  }
  EXPECT_LT(ChiSquare(counts, draws), 27.88);
  EXPECT_NEAR(sum / draws, 0.5, 0.02);
}

}  // namespace
}  // namespace engine
