/*
 * Loads a scene from JSON, hands it to a world and presses its buttons with a simulated pointer.
 * It follows the whole path: component types are looked up in the registry, paths become
 * references, the canvas scales to the screen, and a press on Play calls Press on Other through
 * the authored listener. A listener added in code counts the presses that reach Other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_registration.h"
#include "engine/render/render_registration.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_registration.h"
#include "tests/engine/content/content_fixtures.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

TEST(UiScene, AnAuthoredSceneScalesItsCanvasAndPressesThroughContentListeners) {
  testing::ContentTest t;
  // The registrations come before Load, because the scene names its components by type.
  RegisterRenderComponents(t.registry);
  RegisterUiComponents(t.registry);
  RegisterAudioComponents(t.registry);
  SceneContent content = t.Load(R"([
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "Canvas",
     "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 2}},
                    {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                        "referenceResolution": [1920, 1080],
                                                        "screenMatchMode": "Expand"}}],
     "children": [
       {"name": "Play",
        "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}}, {"type": "Image"},
                       {"type": "Button", "fields": {"targetGraphic": "Canvas/Play",
                                                     "onClick": [{"target": "Canvas/Other", "method": "Press"}]}}]},
       {"name": "Other",
        "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [600, 0]}}, {"type": "Image"},
                       {"type": "Button"}]}]}
  ])");
  ASSERT_NE(content.scene, nullptr);
  // An empty message list means that the content loaded without complaint.
  EXPECT_EQ(t.Messages(), std::vector<std::string>{});

  testing::TestWorld test;
  test.world.SetScreen({1280, 720});
  // The scene is moved into the world, so content.scene is empty from here on and objects are
  // found through the world.
  test.world.LoadScene(std::move(content.scene));
  const Ref<SceneObject> play = test.world.Find("Play");
  ASSERT_TRUE(play);
  const Ref<Button> button = play->GetComponent<Button>();
  // The path in the content names an object; the field must hold the graphic on it.
  EXPECT_EQ(button->targetGraphic.Get(), play->GetComponent<Graphic>().Get());
  int otherPresses = 0;
  test.world.Find("Other")->GetComponent<Button>()->AddListener([&] { ++otherPresses; });

  InputDriver pointer(test.world);
  // The centre of the screen lies on Play, not Other, so a count of 1 below can come only through
  // onClick.
  pointer.Press(InputPoint::OnScreen({640, 360}));
  pointer.Wait(1);
  pointer.Release();
  pointer.Wait(1);

  // 1280 / 1920 and 720 / 1080 both give 2/3, so either axis leads to the same scale.
  EXPECT_NEAR(test.world.Find("Canvas")->GetComponent<Canvas>()->ScaleFactor(), 2.0f / 3, 1e-5);
  EXPECT_EQ(otherPresses, 1);
  // 600 canvas units right of the centre is 400 pixels at this scale.
  EXPECT_NEAR(test.world.Find("Other")->transform.Position().x, 1040, 1e-3);

  // Pointing at an element by name presses its centre as the screen shows it.
  pointer.Press(InputPoint::OnObject("Canvas/Other"));
  pointer.Wait(1);
  pointer.Release();
  pointer.Wait(1);
  EXPECT_EQ(otherPresses, 2);
}

}  // namespace
}  // namespace engine
