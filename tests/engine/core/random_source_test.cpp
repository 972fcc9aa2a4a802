/*
 * Checks the seeded random source. Pinned values guard the sequence itself, while the other tests
 * check bounds and spread: int ranges leave out their upper bound, Value stays below 1, and float
 * ranges may reach both ends.
 */
#include "engine/core/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// Pinned outputs: a change here means every seeded play and test sees different random picks.
TEST(RandomSource, FixedSeedGivesPinnedSequence) {
  RandomSource random(42);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(random.Range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{6, 24, 50, 62, 81, 28, 36, 44}));
  // Every draw advances the generator, so these floats depend on the eight ints drawn before them.
  EXPECT_FLOAT_EQ(random.Value(), 0.273874044f);
  EXPECT_FLOAT_EQ(random.Value(), 0.390270829f);
  EXPECT_FLOAT_EQ(random.Value(), 0.0123827457f);
  EXPECT_FLOAT_EQ(random.Range(-1.0f, 1.0f), 0.0474111475f);

  // Seeding again goes back to the start of the sequence, so the first pick is 6 once more.
  random.Seed(42);
  EXPECT_EQ(random.Range(0, 100), 6);
  RandomSource other(42);
  EXPECT_EQ(other.Range(0, 100), 6);
}

TEST(RandomSource, IntRangeCoversExactlyItsBoundsUniformly) {
  RandomSource random(7);
  std::array<int, 3> counts{};
  for (int i = 0; i < 30000; ++i) {
    const int value = random.Range(3, 6);
    ASSERT_GE(value, 3);
    ASSERT_LT(value, 6);
    ++counts[static_cast<std::size_t>(value - 3)];
  }
  for (const int count : counts) {
    // 30000 draws over three values give 10000 each on average with a deviation of about 82, so
    // 500 is a wide margin.
    EXPECT_NEAR(count, 10000, 500);
  }

  // The distance between these bounds does not fit in an int, so computing it as one would
  // overflow.
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  for (int i = 0; i < 1000; ++i) {
    ASSERT_LT(random.Range(kMin, kMax), kMax);
    ASSERT_EQ(random.Range(kMax - 1, kMax), kMax - 1);
    ASSERT_EQ(random.Range(-5, -4), -5);
  }
  EXPECT_THROW(random.Range(0, 0), std::out_of_range);
  EXPECT_THROW(random.Range(4, 3), std::out_of_range);
}

TEST(RandomSource, FloatRangeAndValueStayWithinBounds) {
  RandomSource random(11);
  for (int i = 0; i < 10000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    const float ranged = random.Range(0.1f, 0.3f);
    ASSERT_GE(ranged, 0.1f);
    ASSERT_LE(ranged, 0.3f);
    // Reversed bounds are accepted for floats, while the int overload throws.
    const float reversed = random.Range(2.0f, -2.0f);
    ASSERT_GE(reversed, -2.0f);
    ASSERT_LE(reversed, 2.0f);
  }
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace engine
