/*
 * Checks the pointer picture and hot spot stored for a world, including the correction of a hot
 * spot that lies outside the picture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/pointer_image.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

TEST(PointerImage, AHotSpotOutsideThePictureIsMovedOntoItsEdge) {
  testing::TestWorld test;
  auto hand = std::make_shared<Texture>("hand.png", "hand.png", 45, 90);
  PointerImage::Set(test.world, hand, {45 / 9, 90 / 5});
  EXPECT_EQ(PointerImage::Of(test.world).hotSpot, (Vec2{5, 18}));
  EXPECT_EQ(test.Count(LogType::Error), 0);

  PointerImage::Set(test.world, hand, {100, -3});
  // Each axis is limited on its own: 100 drops to the width 45 and -3 rises to 0, with one error
  // for both.
  EXPECT_EQ(PointerImage::Of(test.world).hotSpot, (Vec2{45, 0}));
  EXPECT_EQ(test.Count(LogType::Error), 1);

  PointerImage::Set(test.world, nullptr, {7, 7});  // back to the arrow
  EXPECT_EQ(PointerImage::Of(test.world).texture, nullptr);
}

}  // namespace
}  // namespace engine
