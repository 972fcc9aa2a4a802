/*
 * Checks which objects the keyboard focus visits, in what order, and that activating the focused
 * one reaches it as a press. FocusWorld sets up a canvas with colliders behind it; OrderNames
 * reads the order afresh at each call, while Key moves or activates the focus. The probes write to
 * the world's journal, which shows who answered and in what sequence.
 */
#include "engine/ui/keyboard_focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/access_modes.h"
#include "engine/input/tappable.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

/// Records the presses of its collider as "Object.Press".
class TappedProbe : public Component, public Tappable {
 public:
  // Points at the test's list and is not owned; set it before the first press, as OnPointerPress
  // writes straight through it.
  std::vector<std::string>* journal = nullptr;
  bool takesTaps = true;
  bool TakesTapsNow() const override { return takesTaps; }

 protected:
  void OnPointerPress(const PointerEvent&) override { journal->push_back(Object().name + ".Press"); }
};

// Has no press handler here: its journal entries come from UiProbe, so a test sets handled and
// journal too.
class TappedUiProbe : public testing::UiProbe, public Tappable {
 public:
  bool takesTaps = true;
  bool TakesTapsNow() const override { return takesTaps; }
};

/// A UI world with a main camera at (0, 0, -10) for the colliders behind the overlay canvas.
struct FocusWorld : testing::UiWorld {
  FocusWorld() {
    SceneObject& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform.SetPosition({0, 0, -10});
    camera.AddComponent<Camera>();
    AccessModes::Of(world).keyboard = AccessModes::Of(world).tapTap = true;
  }
  SceneObject& Collider(const std::string& name, Vec3 at) {
    SceneObject& object = world.CreateObject(name);
    object.transform.SetPosition(at);
    object.AddComponent<BoxCollider2D>();
    return object;
  }
  std::vector<std::string> OrderNames() {
    std::vector<std::string> names;
    for (const Ref<SceneObject>& object : KeyboardFocus::Order(world)) names.push_back(object->name);
    return names;
  }
  // Steps a frame so that what the key set off is delivered before the next key or a look at the
  // journal.
  void Key(FocusKey key) {
    KeyboardFocus::Of(world).Key(world, key);
    world.Step();
  }
};

TEST(KeyboardFocus, VisitsButtonsThenWhatAnswersATapAndTapsIt) {
  FocusWorld t;
  // Answer lies lowest on the screen yet is expected first, since buttons come ahead of the rest.
  // Plain and Picture carry nothing tappable, and Locked has a probe but a disabled collider, so
  // these three are left out.
  t.ImageElement("Answer", t.CanvasObject(), {400, -250}, {160, 80}).Object().AddComponent<Button>();
  t.Collider("Plain", {-6, 3, 0});
  t.Collider("Card", {-3, 0, 0}).AddComponent<TappedProbe>().journal = &t.journal;
  SceneObject& segment = t.ImageElement("Segment", t.CanvasObject(), {300, 0}, {100, 100}).Object();
  TappedUiProbe& probe = segment.AddComponent<TappedUiProbe>();
  probe.handled = UiEvent::Down;
  probe.journal = &t.journal;
  t.ImageElement("Picture", t.CanvasObject(), {-300, 250}, {100, 100});
  SceneObject& locked = t.Collider("Locked", {3, 3, 0});
  locked.AddComponent<TappedProbe>().journal = &t.journal;
  locked.GetComponent<Collider2D>()->SetEnabled(false);

  EXPECT_EQ(t.OrderNames(), (std::vector<std::string>{"Answer", "Card", "Segment"}));
  // Two steps go past Answer to Card and a third reaches Segment; moving the focus must not tap,
  // so the journal holds just the two activations.
  t.Key(FocusKey::Next);
  t.Key(FocusKey::Next);
  t.Key(FocusKey::Activate);
  t.Key(FocusKey::Next);
  t.Key(FocusKey::Activate);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"Card.Press", "Segment.Down"}));

  segment.GetComponent<TappedUiProbe>()->SetEnabled(false);
  EXPECT_EQ(t.OrderNames(), (std::vector<std::string>{"Answer", "Card"})) << "only live components answer";

  // A matched card or a held-down segment takes no taps for now: passed by until it does again.
  segment.GetComponent<TappedUiProbe>()->SetEnabled(true);
  segment.GetComponent<TappedUiProbe>()->takesTaps = false;
  t.world.Find("Card")->GetComponent<TappedProbe>()->takesTaps = false;
  EXPECT_EQ(t.OrderNames(), (std::vector<std::string>{"Answer"}));
  t.world.Find("Card")->GetComponent<TappedProbe>()->takesTaps = true;
  EXPECT_EQ(t.OrderNames(), (std::vector<std::string>{"Answer", "Card"}));
}

}  // namespace
}  // namespace engine
