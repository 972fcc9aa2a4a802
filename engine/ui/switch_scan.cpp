#include "engine/ui/switch_scan.h"

#include <algorithm>

#include "engine/core/access_modes.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace engine {

namespace {

bool InOrder(const std::vector<Ref<SceneObject>>& order, const Ref<SceneObject>& object) {
  return object && std::any_of(order.begin(), order.end(), [&](const Ref<SceneObject>& in) { return in == object; });
}

}  // namespace

SwitchScan& SwitchScan::Of(World& world) {
  if (SwitchScan* existing = world.GetSystem<SwitchScan>()) return *existing;
  return world.AddSystem(std::make_unique<SwitchScan>());
}

void SwitchScan::LateFrame(World& world) {
  const AccessModes& modes = AccessModes::Of(world);
  if (!modes.switchScan || InputSystem::Of(world).IsCarrying()) return;
  KeyboardFocus& focus = KeyboardFocus::Of(world);
  if (!focus.Focused(world)) {
    Resume(world);
    m_waited = 0;
    return;
  }
  m_waited += world.GetTime().deltaTime;
  if (m_waited + 1e-6 < modes.scanSeconds) return;
  m_waited = 0;
  focus.Key(world, FocusKey::Next);
}

void SwitchScan::Resume(World& world) {
  const std::vector<Ref<SceneObject>> order = KeyboardFocus::Order(world);
  if (order.empty()) return;
  KeyboardFocus& focus = KeyboardFocus::Of(world);
  // Once the tapped object itself is gone (its stage is over), what is left of that order is
  // no guide: the scan starts again from the top.
  const bool tappedIsThere = !m_resume.empty() && m_resume.front() && m_resume.front()->ActiveInHierarchy();
  for (const Ref<SceneObject>& candidate : m_resume) {
    if (!tappedIsThere) break;
    if (InOrder(order, candidate)) {
      focus.SetFocused(candidate);
      return;
    }
  }
  focus.SetFocused(order.front());
}

void SwitchScan::Press(World& world) {
  if (!AccessModes::Of(world).switchScan) return;
  InputSystem& input = InputSystem::Of(world);
  if (input.IsCarrying()) return;
  KeyboardFocus& focus = KeyboardFocus::Of(world);
  const Ref<SceneObject> focused = focus.Focused(world);
  if (!focused) return;
  if (!input.PickedUpObject()) {
    // Taps on a picked-up item's targets keep the place of the item itself.
    std::vector<Ref<SceneObject>> order = KeyboardFocus::Order(world);
    const auto at = std::find(order.begin(), order.end(), focused);
    std::rotate(order.begin(), at, order.end());
    m_resume = std::move(order);
  }
  focus.Key(world, FocusKey::Activate);
  m_waited = 0;
}

void PressFocusKey(World& world, FocusKey key) {
  if (!AccessModes::Of(world).switchScan) {
    KeyboardFocus::Of(world).Key(world, key);
    return;
  }
  SwitchScan& scan = SwitchScan::Of(world);
  if (key == FocusKey::Activate) {
    scan.Press(world);
    return;
  }
  KeyboardFocus::Of(world).Key(world, key);
  scan.Restart();
}

}  // namespace engine
