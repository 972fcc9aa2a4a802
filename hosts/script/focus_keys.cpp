/*
 * Maps key names to focus keys and back through two hand-kept tables that must agree, since the
 * recorder writes names with one and the script parser reads them with the other.
 */
#include "hosts/script/focus_keys.h"

namespace hosts {

std::optional<engine::FocusKey> FocusKeyNamed(std::string_view name) {
  using engine::FocusKey;
  if (name == "Tab") return FocusKey::Next;
  if (name == "ShiftTab") return FocusKey::Previous;
  if (name == "Left") return FocusKey::Left;
  if (name == "Right") return FocusKey::Right;
  if (name == "Up") return FocusKey::Up;
  if (name == "Down") return FocusKey::Down;
  // Two names share Activate, so the way back is not exact: "Space" is read as Activate, which
  // NameOf writes as "Enter".
  if (name == "Enter" || name == "Space") return FocusKey::Activate;
  if (name == "Escape") return FocusKey::Cancel;
  return std::nullopt;
}

std::string_view NameOf(engine::FocusKey key) {
  switch (key) {
    case engine::FocusKey::Next: return "Tab";
    case engine::FocusKey::Previous: return "ShiftTab";
    case engine::FocusKey::Activate: return "Enter";
    case engine::FocusKey::Cancel: return "Escape";
    case engine::FocusKey::Left: return "Left";
    case engine::FocusKey::Right: return "Right";
    case engine::FocusKey::Up: return "Up";
    case engine::FocusKey::Down: return "Down";
  }
  return "Tab";
}

}  // namespace hosts
