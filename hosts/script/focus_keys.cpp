#include "hosts/script/focus_keys.h"

namespace hosts {

std::optional<engine::FocusKey> FocusKeyNamed(std::string_view name) {
  using engine::FocusKey;
  if (name == "Tab" || name == "Right" || name == "Down") return FocusKey::Next;
  if (name == "ShiftTab" || name == "Left" || name == "Up") return FocusKey::Previous;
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
  }
  return "Tab";
}

}  // namespace hosts
