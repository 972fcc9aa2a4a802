#pragma once

#include <optional>
#include <string_view>

#include "engine/ui/keyboard_focus.h"

namespace hosts {

/// The key names of play scripts and recordings: Tab, ShiftTab, Left, Right, Up, Down, Enter,
/// Space, Escape. None for another name.
std::optional<engine::FocusKey> FocusKeyNamed(std::string_view name);
/// The name a recording gives the key: Tab, ShiftTab, Left, Right, Up, Down, Enter or Escape.
std::string_view NameOf(engine::FocusKey key);
/// The names, for messages.
constexpr std::string_view kFocusKeyNames = "Tab, ShiftTab, Left, Right, Up, Down, Enter, Space, Escape";

}  // namespace hosts
