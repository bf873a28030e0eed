#pragma once
// The one seedable random generator of the game. Every draw is computed here with integer arithmetic
// (PCG32 seeded through splitmix64, unbiased bounded integers) so that the same seed gives the same
// numbers on every compiler and platform; nothing goes through std::*_distribution, whose results
// differ between standard libraries.
#include <cstdint>

namespace engine {

// PCG32 (O'Neill, pcg-random.org): 64-bit state, 32-bit output, one of 2^63 streams.
class Pcg32 {
 public:
  // The reference seeding (pcg32_srandom_r): a start state and a stream selector.
  constexpr Pcg32(std::uint64_t initState, std::uint64_t initSeq) : inc_((initSeq << 1u) | 1u) {
    Next();
    state_ += initState;
    Next();
  }
  // Both the start state and the stream come from one seed through splitmix64, so nearby seeds
  // (0, 1, 2, ...) give unrelated sequences.
  static constexpr Pcg32 FromSeed(std::uint64_t seed) {
    const std::uint64_t initState = SplitMix64(seed);
    const std::uint64_t initSeq = SplitMix64(seed);
    return Pcg32(initState, initSeq);
  }

  constexpr std::uint32_t Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }

  // Uniform in [0, bound), without modulo bias (Lemire's multiply-and-reject); 0 when bound is 0.
  constexpr std::uint32_t Below(std::uint32_t bound) {
    if (bound == 0) return 0;
    std::uint64_t m = std::uint64_t{Next()} * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
      const std::uint32_t threshold = (0u - bound) % bound;  // 2^32 mod bound
      while (low < threshold) {
        m = std::uint64_t{Next()} * bound;
        low = static_cast<std::uint32_t>(m);
      }
    }
    return static_cast<std::uint32_t>(m >> 32u);
  }

  // Advances x and returns the next splitmix64 output.
  static constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30u)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27u)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31u);
  }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_;
};

class Random {
 public:
  // Restarts the sequence. Before the first call the generator is as after InitState(0).
  static void InitState(std::uint64_t seed);
  // Uniform integer in [min, maxExclusive); min when maxExclusive <= min.
  static int Range(int min, int maxExclusive);
  // Uniform float between min and maxInclusive, both ends included (also when max < min).
  static float Range(float min, float maxInclusive);
  // Uniform in [0, 1], both ends included, in steps of 2^-24.
  static float value();
};

}  // namespace engine
