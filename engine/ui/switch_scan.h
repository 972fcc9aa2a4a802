#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world_system.h"
#include "engine/ui/keyboard_focus.h"

namespace engine {

class World;

/// One-switch play (the "switch" access mode) on top of the keyboard focus: every scan interval
/// (`AccessModes::scanSeconds` of frame time) the focus steps on to the next object of the
/// order by itself (through each choice of a stop that has them), and the switch taps what it is
/// on. A tap starts the interval again on the tapped object, so after an item is picked up the
/// scan goes on over its targets. The scan
/// waits while a picked-up item is carried. When the focused object leaves the order (an item
/// placed) the focus resumes as `KeyboardFocus::Resume` says.
class SwitchScan final : public WorldSystem {
 public:
  /// The world's scan; added when the world has none yet.
  static SwitchScan& Of(World& world);

  const char* Name() const override { return "SwitchScan"; }
  void LateFrame(World& world) override;

  /// The switch: taps the focused object. Nothing while a carry runs or when the mode is off.
  void Press(World& world);
  /// Starts the interval again (the focus was moved by hand).
  void Restart() { m_waited = 0; }

 private:
  double m_waited = 0;  // seconds since the focus last moved
};

/// A key of keyboard play: in switch mode Enter and Space are the switch, and a step by hand
/// starts the scan interval again; otherwise `KeyboardFocus::Key`.
void PressFocusKey(World& world, FocusKey key);

}  // namespace engine
