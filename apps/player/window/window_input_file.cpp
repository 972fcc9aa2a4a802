/*
 * Turns JSON text into a list of window events, each tied to a frame of play. Each entry passes a
 * shape check, then an order check, then the check for its own kind of event, and the first fault
 * throws with the entry's number. The caller therefore gets either the complete list or none of
 * it. An empty array gives an empty list.
 */
#include "apps/player/window/window_input_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace player {

namespace {

using nlohmann::json;
using Kind = engine::sdl::WindowInput::Kind;

// The index counts from 0 but the message from 1, so index 0 reads "input entry 1".
[[noreturn]] void Fail(std::size_t index, const std::string& what) {
  throw std::runtime_error("input entry " + std::to_string(index + 1) + ": " + what);
}

engine::Vec2 Point(const json& value, std::size_t index) {
  // The order matters: indexing a const JSON value is only defined once it is known to be an array
  // of two. Range and finiteness are tested as doubles, before the values are narrowed to float;
  // 1e6 itself still passes.
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
      !std::isfinite(value[0].get<double>()) || !std::isfinite(value[1].get<double>()) ||
      std::fabs(value[0].get<double>()) > 1e6 || std::fabs(value[1].get<double>()) > 1e6) {
    Fail(index, "a point is [x, y] in window points");
  }
  return {value[0].get<float>(), value[1].get<float>()};
}

}  // namespace

std::vector<ScheduledInput> ParseWindowInput(std::string_view text) {
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_array()) throw std::runtime_error("input must be a JSON array");
  static const std::pair<const char*, Kind> kNames[] = {
      {"mouseDown", Kind::MouseDown},   {"mouseMove", Kind::MouseMove},   {"mouseUp", Kind::MouseUp},
      {"fingerDown", Kind::FingerDown}, {"fingerMove", Kind::FingerMove}, {"fingerUp", Kind::FingerUp},
      {"key", Kind::Key},               {"close", Kind::Close}};
  using KeyName = engine::sdl::WindowInput::KeyName;
  static const std::pair<const char*, KeyName> kKeys[] = {
      {"Tab", KeyName::Tab}, {"ShiftTab", KeyName::ShiftTab}, {"Left", KeyName::Left},   {"Right", KeyName::Right},
      {"Up", KeyName::Up},   {"Down", KeyName::Down},         {"Enter", KeyName::Enter}, {"Space", KeyName::Space},
      {"Escape", KeyName::Escape}};
  std::vector<ScheduledInput> inputs;
  for (std::size_t index = 0; index < document.size(); ++index) {
    const json& entry = document[index];
    // Exactly two members, one of them "frame", leave room for a single event, so the loop below
    // matches at most one name. Requiring an unsigned number refuses frames such as -1 and 1.5.
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("frame") || !entry["frame"].is_number_unsigned()) {
      Fail(index, "an entry is {\"frame\": N, and one event}");
    }
    ScheduledInput scheduled;
    scheduled.frame = entry["frame"].get<std::size_t>();
    // Equal frames are allowed: 0, 3, 3 passes, while 5 followed by 4 fails at the 4. The window
    // session walks the list with one index and stops at the first entry still to come, so a later
    // entry with an earlier frame would be held back.
    if (!inputs.empty() && scheduled.frame < inputs.back().frame) Fail(index, "entries must be in frame order");
    bool known = false;
    for (const auto& [name, kind] : kNames) {
      const auto found = entry.find(name);
      if (found == entry.end()) continue;
      known = true;
      scheduled.input.kind = kind;
      if (kind == Kind::Close) {
        // Only true is accepted; "close": false is refused instead of being taken as no event.
        if (*found != json(true)) Fail(index, "\"close\" takes true");
      } else if (kind == Kind::Key) {
        const auto named = std::find_if(std::begin(kKeys), std::end(kKeys),
                                        [&](const auto& key) { return found->is_string() && *found == key.first; });
        if (named == std::end(kKeys)) Fail(index, "a key is one of Tab, ShiftTab, Left, Right, Up, Down, Enter, Space, Escape");
        scheduled.input.key = named->second;
      } else if (kind == Kind::FingerDown || kind == Kind::FingerMove || kind == Kind::FingerUp) {
        // The finger is compared as a 64-bit number before it becomes an int, so a huge value such
        // as 4294967296 is refused rather than narrowed to a small one.
        if (!found->is_object() || !found->contains("finger") || !(*found)["finger"].is_number_unsigned() ||
            (*found)["finger"].get<std::uint64_t>() > 100 || !found->contains("at")) {
          Fail(index, "a finger event is {\"finger\": 0 to 100, \"at\": [x, y]}");
        }
        scheduled.input.finger = (*found)["finger"].get<int>();
        scheduled.input.at = Point((*found)["at"], index);
      } else {
        scheduled.input.at = Point(*found, index);
      }
    }
    // Reached with known still false when the second member's name is not in kNames, a misspelled
    // event for instance.
    if (!known) Fail(index, "unknown event");
    inputs.push_back(scheduled);
  }
  return inputs;
}

}  // namespace player
