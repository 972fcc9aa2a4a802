/*
 * Moves the keyboard focus on by a timer and lets one switch activate what is focused. `LateFrame`
 * counts frame time in `m_waited`, and a switch press or a step by hand sets it back to zero.
 */
#include "engine/ui/switch_scan.h"

#include <algorithm>

#include "engine/core/access_modes.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace engine {

SwitchScan& SwitchScan::Of(World& world) {
  if (SwitchScan* existing = world.GetSystem<SwitchScan>()) return *existing;
  return world.AddSystem(std::make_unique<SwitchScan>());
}

void SwitchScan::LateFrame(World& world) {
  const AccessModes& modes = AccessModes::Of(world);
  // `m_waited` is left alone here, so a carry pauses the interval instead of restarting it.
  if (!modes.switchScan || InputSystem::Of(world).IsCarrying()) return;
  KeyboardFocus& focus = KeyboardFocus::Of(world);
  if (!focus.Focused(world)) {
    focus.Resume(world);
    m_waited = 0;
    return;
  }
  m_waited += world.GetTime().deltaTime;
  // The small tolerance absorbs rounding in the summed frame times, which could otherwise delay a
  // step by a frame.
  if (m_waited + 1e-6 < modes.scanSeconds) return;
  m_waited = 0;
  focus.ScanStep(world);
}

void SwitchScan::Press(World& world) {
  if (!AccessModes::Of(world).switchScan) return;
  InputSystem& input = InputSystem::Of(world);
  if (input.IsCarrying()) return;
  KeyboardFocus& focus = KeyboardFocus::Of(world);
  const Ref<SceneObject> focused = focus.Focused(world);
  if (!focused) return;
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
