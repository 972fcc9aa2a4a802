/*
 * Builds a small UI scene for tests and logs the events its elements get. A UiWorld sets up the
 * screen, the event system and the canvas; a test then adds elements under the canvas, puts probes
 * on them and drives the pointer frame by frame. Probes made through the world write to one shared
 * journal, so the order of events across several objects can be compared as a single list.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/sprite.h"
#include "engine/content/texture.h"
#include "engine/core/pointer_event.h"
#include "engine/input/input_driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/core/probe.h"

namespace engine::testing {

/// Records the UI events it handles as "Object.Event".
class UiProbe : public Component, public PointerHandler {
 public:
  // None by default, so a probe added without UiWorld::Probe declares no events until this is set.
  UiEvent handled = UiEvent::None;
  // Not owned, and may be null; the list has to outlive the last event the probe gets.
  std::vector<std::string>* journal = nullptr;
  std::vector<PointerEvent> events;
  std::vector<std::string> kinds;  // of each event: "Down", "Drag", ...

  UiEvent HandledUiEvents() const override { return handled; }

 protected:
  void OnPointerDown(const PointerEvent& e) override { Record("Down", e); }
  void OnPointerUp(const PointerEvent& e) override { Record("Up", e); }
  void OnPointerClick(const PointerEvent& e) override { Record("Click", e); }
  void OnPointerEnter(const PointerEvent& e) override { Record("Enter", e); }
  void OnPointerExit(const PointerEvent& e) override { Record("Exit", e); }
  void OnBeginDrag(const PointerEvent& e) override { Record("BeginDrag", e); }
  void OnDrag(const PointerEvent& e) override { Record("Drag", e); }
  void OnEndDrag(const PointerEvent& e) override { Record("EndDrag", e); }
  void OnDrop(const PointerEvent& e) override { Record("Drop", e); }

 private:
  // Keeps `events` and `kinds` in step: the same index in both is the same event. The journal line
  // takes the object's name at the time of the event, so a click on "Box" adds "Box.Click".
  void Record(const char* what, const PointerEvent& e) {
    events.push_back(e);
    kinds.emplace_back(what);
    if (journal) journal->push_back(Object().name + "." + what);
  }
};

inline std::shared_ptr<const Sprite> TestSprite(const std::string& name) {
  auto texture = std::make_shared<Texture>(name + ".png", name + ".png", 16, 16);
  return std::make_shared<Sprite>(name, texture, SpriteRect{0, 0, 16, 16}, Vec2{0.5f, 0.5f}, 100.0f);
}

/// A 1280 x 720 screen with an event system and an overlay canvas "Canvas" (canvas units are
/// screen pixels, the canvas centre at (640, 360)).
struct UiWorld : TestWorld {
  std::vector<std::string> journal;
  Canvas* canvas = nullptr;
  InputDriver pointer;

  // The base struct holds the world, so it exists by the time the pointer is bound to it.
  explicit UiWorld(InputDriver::Device device = InputDriver::Device::Mouse) : pointer(world, device) {
    world.SetScreen({1280, 720});
    world.CreateObject("EventSystem").AddComponent<EventSystem>();
    SceneObject& root = world.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    canvas = &root.AddComponent<Canvas>();
  }
  SceneObject& CanvasObject() { return canvas->Object(); }

  /// A UI element centred `at` its parent's centre, `size` canvas units.
  SceneObject& Element(const std::string& name, SceneObject& parent, Vec2 at, Vec2 size) {
    SceneObject& object = world.CreateObject(name, &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
  }
  Image& ImageElement(const std::string& name, SceneObject& parent, Vec2 at, Vec2 size) {
    return Element(name, parent, at, size).AddComponent<Image>();
  }
  UiProbe& Probe(SceneObject& object, UiEvent handled) {
    UiProbe& probe = object.AddComponent<UiProbe>();
    probe.handled = handled;
    probe.journal = &journal;
    return probe;
  }
  /// Presses and releases at a screen point, a frame for each.
  void Tap(Vec2 at) {
    pointer.Press(InputPoint::OnScreen(at));
    // This frame keeps the press and the release apart; the later one lets the release be handled
    // before the caller checks the journal.
    pointer.Wait(1);
    pointer.Release();
    pointer.Wait(1);
  }
};

}  // namespace engine::testing
