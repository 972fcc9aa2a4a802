/*
 * Drives the event system with scripted presses, moves and taps and compares the events that reach
 * the elements. Probes on the elements write lines such as "A.Down" into one journal for the
 * events they handle, so an expected list fixes both the receivers and the order. Positions of
 * elements on the main canvas count from the centre of the screen, (640, 360), with y upwards:
 * {-200, 0} is met at (440, 360). Some tests ask HitAt or HoveredObject instead, to see what lies
 * under the pointer without sending a press.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/access_modes.h"
#include "engine/core/scene.h"
#include "engine/input/carryable.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

using testing::UiWorld;

// Masks for the events a probe handles; what a mask leaves out does not show in the journal. Drop
// is not part of kDrag because it goes to the element under the release, not to the dragged one.
constexpr UiEvent kPress = UiEvent::Down | UiEvent::Up | UiEvent::Click;
constexpr UiEvent kHover = UiEvent::Enter | UiEvent::Exit;
constexpr UiEvent kDrag = UiEvent::BeginDrag | UiEvent::Drag | UiEvent::EndDrag;

// Takes the lines by value, so the caller's journal stays whole. With the dot in the suffix,
// ".Drag" removes "Node.Drag" but keeps "Node.BeginDrag".
std::vector<std::string> Without(std::vector<std::string> lines, const std::string& suffix) {
  const auto endsWith = [&](const std::string& line) {
    // The size is tested first because the subtraction is unsigned and would wrap around for a
    // line shorter than the suffix.
    return line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  lines.erase(std::remove_if(lines.begin(), lines.end(), endsWith), lines.end());
  return lines;
}

TEST(EventSystem, APressOnAnElementGoesToTheNearestHandlerAboveIt) {
  UiWorld ui;
  SceneObject& wheel = ui.ImageElement("Wheel", ui.CanvasObject(), {0, 0}, {400, 400}).Object();
  SceneObject& strip = ui.Element("Strip", wheel, {0, 0}, {300, 300});
  // The item catches the hit but handles nothing, so the search for a handler climbs to its
  // parent.
  ui.ImageElement("Item", strip, {0, 0}, {100, 100});
  ui.Probe(wheel, UiEvent::Down);
  ui.Probe(strip, kPress);

  ui.Tap({640, 360});

  // The strip is nearer for all three; the wheel above it hears nothing.
  EXPECT_EQ(ui.journal, (std::vector<std::string>{"Strip.Down", "Strip.Up", "Strip.Click"}));
}

TEST(EventSystem, AClickNeedsTheReleaseOverThePressedHandler) {
  UiWorld ui;
  SceneObject& a = ui.ImageElement("A", ui.CanvasObject(), {-200, 0}, {100, 100}).Object();
  SceneObject& b = ui.ImageElement("B", ui.CanvasObject(), {200, 0}, {100, 100}).Object();
  ui.Probe(a, kPress | kHover);
  ui.Probe(b, kPress | kHover);

  ui.pointer.Press(InputPoint::OnScreen({440, 360}));
  ui.pointer.Wait(1);
  // A was pressed, so A gets the Up although the pointer is over B by then. The release is not
  // over A, so there is no Click, and B, never pressed, hears only its Enter.
  ui.pointer.Drag(InputPoint::OnScreen({840, 360}), 2);
  ui.pointer.Release();
  ui.pointer.Wait(1);

  EXPECT_EQ(ui.journal, (std::vector<std::string>{"A.Enter", "A.Down", "A.Exit", "B.Enter", "A.Up"}));
}

TEST(EventSystem, DragSendsEnterAndExitAndDropBeforeEndDrag) {
  UiWorld ui;
  SceneObject& node = ui.ImageElement("Node", ui.CanvasObject(), {-200, 0}, {100, 100}).Object();
  SceneObject& other = ui.ImageElement("Other", ui.CanvasObject(), {200, 0}, {100, 100}).Object();
  testing::UiProbe& dragged = ui.Probe(node, UiEvent::Down | UiEvent::Up | kDrag | kHover);
  testing::UiProbe& target = ui.Probe(other, UiEvent::Drop | kHover);

  ui.pointer.Press(InputPoint::OnScreen({440, 360}));
  ui.pointer.Wait(1);
  // Four moves cover 400 pixels, 100 each: 540, 640, 740, 840. The first leaves Node, whose right
  // edge is at 490, and only the last lands in Other, which spans 790 to 890.
  ui.pointer.Drag(InputPoint::OnScreen({840, 360}), 4);
  ui.pointer.Release();
  ui.pointer.Wait(1);

  EXPECT_EQ(Without(ui.journal, ".Drag"),
            (std::vector<std::string>{"Node.Enter", "Node.Down", "Node.Exit", "Node.BeginDrag", "Other.Enter",
                                      "Node.Up", "Other.Drop", "Node.EndDrag"}));
  // A drag step at every move, each with the movement since the one before.
  for (std::size_t i = 0; i < dragged.events.size(); ++i) {
    if (dragged.kinds[i] == "Drag") {
      EXPECT_FLOAT_EQ(dragged.events[i].delta.x, 100);
    }
  }
  EXPECT_EQ(std::count(ui.journal.begin(), ui.journal.end(), "Node.Drag"), 4);
  EXPECT_FLOAT_EQ(dragged.events.back().pressPosition.x, 440);
  // The drop names what was dropped, so the target can connect to it.
  ASSERT_EQ(target.kinds.back(), "Drop");
  EXPECT_EQ(target.events.back().pointerDrag, &node);
  EXPECT_EQ(target.events.front().pointerDrag, &node) << "entered during the drag";
}

// Setting a bar's height by sliding a finger over its segments needs to tell a pass while held
// from a hover, for the mouse and for a touch.
TEST(EventSystem, EnterAndExitTellWhetherThePointerIsHeld) {
  for (const auto device : {InputDriver::Device::Mouse, InputDriver::Device::Touch}) {
    SCOPED_TRACE(device == InputDriver::Device::Mouse ? "mouse" : "touch");
    UiWorld ui(device);
    SceneObject& low = ui.ImageElement("Low", ui.CanvasObject(), {0, -100}, {100, 100}).Object();
    SceneObject& high = ui.ImageElement("High", ui.CanvasObject(), {0, 100}, {100, 100}).Object();
    testing::UiProbe& lowProbe = ui.Probe(low, kHover | UiEvent::Down);
    testing::UiProbe& highProbe = ui.Probe(high, kHover);

    ui.pointer.Press(InputPoint::OnScreen({640, 260}));  // on Low
    ui.pointer.Wait(1);
    // The first of the two moves stops at (640, 360), in the gap between Low (y 210 to 310) and
    // High (y 410 to 510), so Low is left before High is entered.
    ui.pointer.Drag(InputPoint::OnScreen({640, 460}), 2);
    ui.pointer.Release();
    ui.pointer.Wait(1);
    // A mouse hovers over Low again with its button up. A touch has no finger down any more, so
    // the move yields no event.
    ui.pointer.Move(InputPoint::OnScreen({640, 260}));
    ui.pointer.Wait(1);

    std::vector<std::string> seen;
    // Grouped by probe: all of Low's events are listed before High's, whatever their order in
    // time.
    for (const testing::UiProbe* probe : {&lowProbe, &highProbe}) {
      for (std::size_t i = 0; i < probe->events.size(); ++i) {
        seen.push_back(probe->Object().name + "." + probe->kinds[i] + (probe->events[i].isHeld ? " held" : ""));
      }
    }
    // The first Enter is not held because it is sent ahead of the Down. High's Exit is not held
    // either, because it follows the release.
    if (device == InputDriver::Device::Mouse) {
      EXPECT_EQ(seen, (std::vector<std::string>{"Low.Enter", "Low.Down held", "Low.Exit held", "Low.Enter", "High.Enter held",
                                                "High.Exit"}));
    } else {
      EXPECT_EQ(seen, (std::vector<std::string>{"Low.Enter", "Low.Down held", "Low.Exit held", "High.Enter held", "High.Exit"}));
    }
  }
}

TEST(EventSystem, ADragOfAnAncestorTakesThePressAwayFromTheButtonBelow) {
  UiWorld ui;
  SceneObject& view = ui.ImageElement("View", ui.CanvasObject(), {0, 0}, {600, 400}).Object();
  SceneObject& item = ui.ImageElement("Item", view, {0, 0}, {100, 100}).Object();
  ui.Probe(view, kDrag);
  ui.Probe(item, kPress);

  ui.pointer.Press(InputPoint::OnScreen({640, 360}));
  ui.pointer.Wait(1);
  // These 20 pixels keep the pointer within Item, which spans 590 to 690. The release is thus over
  // the pressed element, and it is the drag begun by View that costs it the Click. Item still gets
  // its Up, so it is not left pressed.
  ui.pointer.Drag(InputPoint::OnScreen({660, 360}), 2);
  ui.pointer.Release();
  ui.pointer.Wait(1);

  EXPECT_EQ(Without(ui.journal, ".Drag"),
            (std::vector<std::string>{"Item.Down", "View.BeginDrag", "Item.Up", "View.EndDrag"}));
}

TEST(EventSystem, TheTopmostGraphicThatCatchesHitsIsHit) {
  // Each row gets a fresh world with Bottom under Top, both covering the tested point (650, 370),
  // and its setup then decides which of them is hit.
  struct Row {
    const char* name;
    std::function<void(UiWorld&, Image& bottom, Image& top)> setup;
    const char* expected;
  };
  const Row rows[] = {
      {"later sibling on top", [](UiWorld&, Image&, Image&) {}, "Top"},
      {"transparent still catches", [](UiWorld&, Image&, Image& top) { top.color.a = 0; }, "Top"},
      {"no raycast target", [](UiWorld&, Image&, Image& top) { top.raycastTarget = false; }, "Bottom"},
      {"disabled image", [](UiWorld&, Image&, Image& top) { top.SetEnabled(false); }, "Bottom"},
      {"inactive object", [](UiWorld&, Image&, Image& top) { top.Object().SetActive(false); }, "Bottom"},
      {"group lets hits through",
       [](UiWorld&, Image&, Image& top) { top.Object().AddComponent<CanvasGroup>().blocksRaycasts = false; }, "Bottom"},
      {"disabled group has no effect",
       [](UiWorld&, Image&, Image& top) {
         // The group asks to let hits through, but a disabled group is not consulted, so Top is
         // still hit.
         CanvasGroup& group = top.Object().AddComponent<CanvasGroup>();
         group.blocksRaycasts = false;
         group.SetEnabled(false);
       },
       "Top"},
      {"lower canvas order loses over hierarchy",
       [](UiWorld& ui, Image&, Image& top) {
         SceneObject& back = ui.world.CreateObject("Back");
         back.AddComponent<RectTransform>();
         // Canvas order outranks the place in the hierarchy: at -1 Top falls behind Bottom, though
         // its canvas was created later.
         back.AddComponent<Canvas>().sortingOrder = -1;
         top.Object().SetParent(&back, false);
         ui.world.Step();
       },
       "Bottom"},
      {"outside the rectangle",
       [](UiWorld&, Image&, Image& top) { top.Object().GetComponent<RectTransform>()->SetAnchoredPosition({300, 0}); },
       "Bottom"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UiWorld ui;
    Image& bottom = ui.ImageElement("Bottom", ui.CanvasObject(), {0, 0}, {200, 200});
    Image& top = ui.ImageElement("Top", ui.CanvasObject(), {0, 0}, {100, 100});
    row.setup(ui, bottom, top);
    Graphic* hit = EventSystem::HitAt(ui.world, {650, 370});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Object().name, row.expected);
  }
}

// The hover test runs again only when the pointer moved or something it depends on changed; each
// of these changes under a mouse at rest must move the hover at the next frame.
TEST(EventSystem, AMouseAtRestSeesWhatChangesUnderIt) {
  // No change moves the mouse, so the event system has to notice each one by itself. The numbers
  // take Top off x = 650: at a size of 10 x 10 it spans 635 to 645, and centred at 900 it spans
  // 850 to 950.
  struct Row {
    const char* name;
    std::function<void(UiWorld&, Image& top)> change;
  };
  const Row rows[] = {
      {"raycast target written", [](UiWorld&, Image& top) { top.raycastTarget = false; }},
      {"moved by its transform", [](UiWorld&, Image& top) { top.Object().transform.SetPosition({900, 370, 0}); }},
      {"size written", [](UiWorld&, Image& top) { top.Object().GetComponent<RectTransform>()->SetSizeDelta({10, 10}); }},
      {"group written", [](UiWorld&, Image& top) { top.Object().GetComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"deactivated", [](UiWorld&, Image& top) { top.Object().SetActive(false); }},
      {"its canvas sorted below",
       [](UiWorld& ui, Image&) { ui.world.Find("Layer")->GetComponent<Canvas>()->sortingOrder = -1; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UiWorld ui;
    ui.ImageElement("Bottom", ui.CanvasObject(), {0, 0}, {200, 200});
    SceneObject& layer = ui.world.CreateObject("Layer");
    layer.AddComponent<RectTransform>();
    layer.AddComponent<Canvas>();
    Image& top = ui.ImageElement("Top", layer, {0, 0}, {100, 100});
    // Added before the hover settles, so the group row only writes a field of a component that is
    // already there.
    top.Object().AddComponent<CanvasGroup>();
    const EventSystem& events = *ui.world.Find("EventSystem")->GetComponent<EventSystem>();
    ui.pointer.Move(InputPoint::OnScreen({650, 370}));
    // Three frames settle the hover on Top. After the change a single frame must be enough to move
    // it to Bottom.
    ui.pointer.Wait(3);
    ASSERT_TRUE(events.HoveredObject());
    EXPECT_EQ(events.HoveredObject()->name, "Top");

    row.change(ui, top);
    ui.pointer.Wait(1);
    ASSERT_TRUE(events.HoveredObject());
    EXPECT_EQ(events.HoveredObject()->name, "Bottom");
  }
}

// The hover test at rest watches the switches of the graphics under the pointer, those that catch
// no hits too: one that starts catching them takes the hover.
TEST(EventSystem, AMouseAtRestSeesAGraphicUnderItStartCatchingHits) {
  UiWorld ui;
  ui.ImageElement("Bottom", ui.CanvasObject(), {0, 0}, {200, 200});
  Image& top = ui.ImageElement("Top", ui.CanvasObject(), {0, 0}, {100, 100});
  top.raycastTarget = false;
  const EventSystem& events = *ui.world.Find("EventSystem")->GetComponent<EventSystem>();
  ui.pointer.Move(InputPoint::OnScreen({650, 370}));
  ui.pointer.Wait(3);
  ASSERT_TRUE(events.HoveredObject());
  EXPECT_EQ(events.HoveredObject()->name, "Bottom");
  // Top was passed over until now, so a test at rest that watched only the hovered graphic,
  // Bottom, would miss this write.
  top.raycastTarget = true;
  ui.pointer.Wait(1);
  ASSERT_TRUE(events.HoveredObject());
  EXPECT_EQ(events.HoveredObject()->name, "Top");
}

// A touch screen has no hover: before a mouse reports itself nothing is hovered, not even what
// covers the screen's corner where the pointer's position starts; a finger's press and release
// are an Enter and an Exit, and nothing is hovered after.
TEST(EventSystem, NothingHoversBeforeAMouseReportsItself) {
  for (const InputDriver::Device device : {InputDriver::Device::Touch, InputDriver::Device::Mouse}) {
    const bool touch = device == InputDriver::Device::Touch;
    SCOPED_TRACE(touch ? "touch" : "mouse");
    UiWorld ui(device);
    // Covers the whole screen, corner (0, 0) included, so a hover test run at the pointer's
    // starting position would find it.
    SceneObject& cover = ui.ImageElement("Cover", ui.CanvasObject(), {0, 0}, {1280, 720}).Object();
    ui.Probe(cover, kHover);
    const EventSystem& events = *ui.world.Find("EventSystem")->GetComponent<EventSystem>();
    ui.pointer.Wait(3);
    EXPECT_FALSE(events.HoveredObject());
    EXPECT_TRUE(ui.journal.empty());
    ui.Tap({640, 360});
    EXPECT_EQ(ui.journal, touch ? (std::vector<std::string>{"Cover.Enter", "Cover.Exit"})
                                : (std::vector<std::string>{"Cover.Enter"}));
    // After the tap the mouse still rests on the cover, while a lifted finger is over nothing.
    EXPECT_EQ(events.HoveredObject().Get() != nullptr, !touch);
  }
}

/// Records collider presses.
class PressCounter : public Component {
 public:
  int presses = 0;

 protected:
  void OnPointerPress(const PointerEvent&) override { ++presses; }
};

TEST(EventSystem, UiElementsAreHitBeforeWorldColliders) {
  UiWorld ui;
  SceneObject& cameraObject = ui.world.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform.SetPosition({0, 0, -10});
  cameraObject.AddComponent<Camera>();
  SceneObject& item = ui.world.CreateObject("Item");
  item.AddComponent<BoxCollider2D>();
  PressCounter& counter = item.AddComponent<PressCounter>();
  // It catches the hit although nothing on it handles a press: an element in the way is enough to
  // keep the tap from the collider behind it.
  Image& panel = ui.ImageElement("Panel", ui.CanvasObject(), {0, 0}, {100, 100});  // no handler

  ui.Tap({640, 360});
  EXPECT_EQ(counter.presses, 0);

  panel.raycastTarget = false;
  ui.Tap({640, 360});
  EXPECT_EQ(counter.presses, 1);
}

TEST(EventSystem, OnlyTheFirstEventSystemWorks) {
  UiWorld ui;
  // The world already has an event system. If both worked, each event would be in the journal
  // twice; instead there is one warning and the second does nothing.
  ui.world.CreateObject("EventSystem2").AddComponent<EventSystem>();
  SceneObject& button = ui.ImageElement("Button", ui.CanvasObject(), {0, 0}, {100, 100}).Object();
  ui.Probe(button, kPress);

  ui.Tap({640, 360});

  EXPECT_EQ(ui.journal, (std::vector<std::string>{"Button.Down", "Button.Up", "Button.Click"}));
  EXPECT_EQ(ui.Count(LogType::Warning), 1);
}

TEST(EventSystem, ADestroyedEventSystemHandsOverToTheNextOne) {
  UiWorld ui;
  SceneObject& button = ui.ImageElement("Button", ui.CanvasObject(), {0, 0}, {100, 100}).Object();
  ui.Probe(button, UiEvent::Click);
  ui.world.Destroy(*ui.world.Find("EventSystem"));
  // After this step no event system is left, so the tap that follows reaches nobody.
  ui.world.Step();
  ui.Tap({640, 360});
  EXPECT_TRUE(ui.journal.empty());

  ui.world.CreateObject("EventSystem").AddComponent<EventSystem>();
  ui.Tap({640, 360});
  EXPECT_EQ(ui.journal, (std::vector<std::string>{"Button.Click"}));

  ui.world.LoadScene(std::make_unique<Scene>());  // the scene with the event system goes
  ui.Tap({640, 360});
  // A size still at 1 shows that the tap after the scene change added nothing. No two event
  // systems were present at one time, so there is no warning either.
  EXPECT_EQ(ui.journal.size(), 1u);
  EXPECT_EQ(ui.Count(LogType::Warning), 0);
}

/// A node whose only target is the element `target`: a tap within it carries the node to its centre.
class CarriedNode : public testing::UiProbe, public Carryable {
 public:
  Ref<SceneObject> target;
  // Answers with the target's centre for a point at most 50 pixels off on each axis, half of the
  // target's 100 x 100, and with nothing beyond that. (860, 380) is 20 off both ways and gives
  // (840, 360). The target must be set before the first call, which reads its position at once.
  std::optional<Vec2> CarryTarget(Vec2 point) const override {
    const Vec3 at = target->transform.Position();
    if (std::abs(point.x - at.x) > 50 || std::abs(point.y - at.y) > 50) return std::nullopt;
    return Vec2{at.x, at.y};
  }
};

TEST(EventSystem, TapThenTapCarriesAPickedUpElementOntoATargetAsADragWould) {
  // The first tap is on the node in each row. When the second lands on the target, the waiting
  // press turns into a drag, so there is an Up but no Click. In the other rows with tapTap the
  // waiting press ends as an ordinary Click; a second tap on the node does just that and sends no
  // second Down, while one on the button also presses the button.
  struct Row {
    const char* name;
    bool tapTap;
    Vec2 secondTap;  // Node is at (440, 360), Other at (840, 360), Button at (640, 150)
    std::vector<std::string> journal;
  };
  const Row rows[] = {
      {"on a target", true, {860, 380},
       {"Node.Enter", "Node.Down", "Node.BeginDrag", "Node.Exit", "Other.Enter", "Node.Up", "Other.Drop", "Node.EndDrag",
        "Other.Exit"}},
      {"on the node again", true, {440, 360}, {"Node.Enter", "Node.Down", "Node.Up", "Node.Click", "Node.Exit"}},
      {"on nothing", true, {640, 600}, {"Node.Enter", "Node.Down", "Node.Up", "Node.Click", "Node.Exit"}},
      {"on another element, which takes the press", true, {640, 150},
       {"Node.Enter", "Node.Down", "Node.Up", "Node.Click", "Node.Exit", "Button.Enter", "Button.Down", "Button.Up",
        "Button.Click", "Button.Exit"}},
      {"asked for by no host", false, {860, 380},
       {"Node.Enter", "Node.Down", "Node.Up", "Node.Click", "Node.Exit", "Other.Enter", "Other.Exit"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UiWorld ui;
    AccessModes::Of(ui.world).tapTap = row.tapTap;
    SceneObject& node = ui.ImageElement("Node", ui.CanvasObject(), {-200, 0}, {100, 100}).Object();
    SceneObject& other = ui.ImageElement("Other", ui.CanvasObject(), {200, 0}, {100, 100}).Object();
    // Filled in by hand because ui.Probe gives a plain UiProbe, which has no CarryTarget.
    CarriedNode& carried = node.AddComponent<CarriedNode>();
    carried.handled = kPress | kDrag | kHover;
    carried.journal = &ui.journal;
    carried.target = other;
    testing::UiProbe& target = ui.Probe(other, UiEvent::Drop | kHover);
    ui.Probe(ui.ImageElement("Button", ui.CanvasObject(), {0, -210}, {100, 100}).Object(), kPress | kHover);

    ui.Tap({440, 360});
    ui.pointer.Wait(2);
    // With tapTap the node stays picked up between the taps; without it the first tap is already
    // complete.
    EXPECT_EQ(EventSystem::Current(ui.world)->PickedUpObject().Get(), row.tapTap ? &node : nullptr);
    ui.Tap(row.secondTap);
    ui.Tap({640, 600});  // during a carry: dropped; else a tap on nothing
    // Long enough for a carry to end, so that its EndDrag is in the journal before the comparison.
    ui.pointer.Wait(CarryState::kCarryFrames + 2);

    EXPECT_EQ(Without(ui.journal, ".Drag"), row.journal);
    if (!target.kinds.empty() && target.kinds.back() == "Drop") {
      EXPECT_EQ(target.events.back().pointerDrag, &node);
      EXPECT_FLOAT_EQ(target.events.back().position.x, 840) << "carried to the target's centre";
    }
    EXPECT_FALSE(EventSystem::Current(ui.world)->PickedUpObject());
  }
}

TEST(EventSystem, TapThenTapForgetsAnElementThatGoesAway) {
  UiWorld ui;
  AccessModes::Of(ui.world).tapTap = true;
  SceneObject& node = ui.ImageElement("Node", ui.CanvasObject(), {-200, 0}, {100, 100}).Object();
  CarriedNode& carried = node.AddComponent<CarriedNode>();
  // Up and Click are left out, so a pick-up shows as Down alone and a carry would show as
  // BeginDrag.
  carried.handled = kDrag | UiEvent::Down;
  carried.journal = &ui.journal;
  carried.target = ui.ImageElement("Other", ui.CanvasObject(), {200, 0}, {100, 100}).Object();

  ui.Tap({440, 360});
  node.SetActive(false);  // its stage ended while it was picked up
  // The node must be forgotten by the end of this tap. Otherwise the next tap on it would count as
  // the second one, which only completes the press, and the journal would lack the second Down.
  ui.Tap({840, 360});
  ui.pointer.Wait(CarryState::kCarryFrames + 2);
  node.SetActive(true);
  ui.Tap({440, 360});
  EXPECT_EQ(ui.journal, (std::vector<std::string>{"Node.Down", "Node.Down"})) << "a fresh tap picks it up again";
  EXPECT_EQ(EventSystem::Current(ui.world)->PickedUpObject().Get(), &node);
}

}  // namespace
}  // namespace engine
