#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// Seedable uniform random numbers. The same seed gives the same sequence with every standard
/// library: the engine is the fully specified 64-bit Mersenne Twister, and the mapping to ranges
/// is done here rather than by std:: distributions, whose output differs between libraries.
/// Not thread-safe; each user (world, test) owns its own.
class RandomSource {
 public:
  static constexpr std::uint64_t kDefaultSeed = 5489;

  explicit RandomSource(std::uint64_t seed = kDefaultSeed);

  /// Restarts the sequence from the given seed.
  void Seed(std::uint64_t seed);

  /// Uniform int in [minInclusive, maxExclusive), without modulo bias. Throws std::out_of_range when
  /// the range is empty (maxExclusive <= minInclusive).
  int Range(int minInclusive, int maxExclusive);

  /// Uniform float in [min, maxInclusive] (either order of bounds; the result stays between them).
  float Range(float min, float maxInclusive);

  /// Uniform float in [0, 1) on a grid of 2^-24.
  float Value();

 private:
  std::mt19937_64 m_engine;
};

}  // namespace engine
