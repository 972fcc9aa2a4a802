/*
 * Tests that an animation clip can drive the layout, colours and sprite of UI elements, on the
 * animator's own object and on a child found by path. The test plays a clip of one second to its
 * middle and expects values halfway between the keys.
 */
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

TEST(AnimatedUi, ClipsDriveAnchoredPositionSizeImageAndTextColours) {
  testing::UiWorld test;
  Image& image = test.ImageElement("Hint", test.CanvasObject(), {0, 0}, {100, 100});
  SceneObject& hint = image.Object();
  Text& label = test.Element("Label", hint, {0, 0}, {50, 20}).AddComponent<Text>();
  const auto pressed = testing::TestSprite("pressed");

  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Slide";
  clip->length = 1;
  const auto curve = [](std::string path, std::string property, float from, float to) {
    AnimationCurveDef made;
    made.path = std::move(path);
    made.property = std::move(property);
    made.keys = {{0, from, 0, 0}, {1, to, 0, 0}};
    return made;
  };
  clip->curves = {curve("", "anchoredPosition.x", 0, 200), curve("", "sizeDelta.y", 100, 50),
                  curve("", "color.a", 1, 0), curve("Label", "color.g", 1, 0), curve("", "sprite", 0, 0)};
  // The sprite curve has to stay last in the list, since back() picks it here.
  clip->curves.back().sprites = {pressed};

  // Inactive while the animator gets its states and clips, so that it goes live with both in
  // place.
  hint.SetActive(false);
  Animator& animator = hint.AddComponent<Animator>();
  animator.states = {{"Slide", "Slide", 1, 1, false}};
  animator.clips = {clip};
  hint.SetActive(true);
  // 30 steps of 1/60 s reach 0.5 s: x is halfway from 0 to 200, the height halfway from 100 to 50.
  for (int i = 0; i < 30; ++i) test.world.Step();

  const RectTransform& rect = *hint.GetComponent<RectTransform>();
  EXPECT_NEAR(rect.AnchoredPosition().x, 100, 0.1f);
  EXPECT_NEAR(rect.SizeDelta().y, 75, 0.1f);
  EXPECT_NEAR(image.color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(label.color.g, 0.5f, 1e-3f);
  EXPECT_EQ(image.sprite, pressed);
  EXPECT_TRUE(test.log.empty());
}

}  // namespace
}  // namespace engine
