/*
 * Tests which textures a budget releases at the end of a frame, by size and by idle time. The keys
 * are mere addresses, so local ints can stand for textures; Use reports one as drawn and EndFrame
 * returns the keys let go.
 */
#include "engine/render/texture_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

TEST(TextureBudget, KeepsWhatIsDrawnAndLetsGoOfTheLeastRecentlyDrawnBeyondTheBudget) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  TextureBudget budget(3 * kMiB, 100);
  const int a = 0, b = 0, c = 0, d = 0;
  const auto frame = [&](std::vector<const void*> drawn) {
    for (const void* key : drawn) budget.Use(key, kMiB);
    std::vector<const void*> released = budget.EndFrame();
    // Sorted, so that a comparison does not depend on the order in which keys are released.
    std::sort(released.begin(), released.end());
    return released;
  };
  EXPECT_TRUE(frame({&a, &b}).empty());
  EXPECT_TRUE(frame({&c}).empty()) << "three copies fit";
  EXPECT_EQ(budget.Bytes(), 3 * kMiB);
  EXPECT_EQ(frame({&b, &d}), std::vector<const void*>{&a}) << "a was drawn longest ago";
  EXPECT_EQ(budget.Count(), 3u);
  EXPECT_TRUE(frame({&a, &b, &c, &d}).empty()) << "what a frame draws stays, even over the budget";
  EXPECT_EQ(budget.Bytes(), 4 * kMiB);
  EXPECT_EQ(frame({&a, &b}).size(), 1u) << "one of the two not drawn goes, and the copies fit again";
  EXPECT_EQ(budget.Bytes(), 3 * kMiB);
}

TEST(TextureBudget, LetsGoOfWhatWasNotDrawnForItsIdleFramesEvenWithinTheBudget) {
  TextureBudget budget(1 << 30, 3);
  const int a = 0, b = 0;
  budget.Use(&a, 10);
  budget.Use(&b, 10);
  std::size_t released = 0;
  // The first pass closes the frame that used a, and the next three are idle frames it survives.
  // The fifth EndFrame, after the loop, makes four and releases it.
  for (int frame = 0; frame < 4; ++frame) {
    budget.Use(&b, 10);
    released += budget.EndFrame().size();
  }
  EXPECT_EQ(released, 0u);
  budget.Use(&b, 10);
  EXPECT_EQ(budget.EndFrame(), std::vector<const void*>{&a});
  EXPECT_EQ(budget.Count(), 1u);
  budget.Forget(&b);
  EXPECT_EQ(budget.Bytes(), 0u);
}

}  // namespace
}  // namespace engine
