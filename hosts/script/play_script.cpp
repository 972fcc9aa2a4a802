/*
 * Turns the JSON text of a play script into ScriptStep values, refusing malformed input before any
 * step runs. PlayScript::Parse checks the envelope, then hands each array entry to Step, which
 * picks the kind by the entry's one member name and leaves the value to small readers such as
 * Target, Frames and Text. A recorded session goes through Recorded, which reads the frame
 * durations first because Event checks its frame index against their count. The zero-based step
 * index is passed down so that Fail can name the step in its ScriptError.
 */
#include "hosts/script/play_script.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "hosts/script/focus_keys.h"

namespace hosts {

namespace {

using nlohmann::json;

constexpr int kLongestRunFrames = 1'000'000;

// Adds one to the zero-based index, so entry 0 is reported as step 1. It always throws, and the
// readers lean on that: code after a check may assume the check held, and Target ends without a
// return.
[[noreturn]] void Fail(std::size_t index, const std::string& what) {
  throw ScriptError("script step " + std::to_string(index + 1) + ": " + what);
}

double Seconds(const json& value, std::size_t index) {
  if (!value.is_number()) Fail(index, "\"wait\" takes a number of seconds");
  const double seconds = value.get<double>();
  if (!std::isfinite(seconds) || seconds < 0 || seconds > 24 * 3600) Fail(index, "\"wait\" must be 0 to 86400 seconds");
  return seconds;
}

int Frames(const json& value, std::size_t index, const char* name) {
  if (!value.is_number_integer()) Fail(index, std::string("\"") + name + "\" takes a whole number of frames");
  const auto frames = value.get<std::int64_t>();
  // Checked at 64 bits before the cast to int. An unsigned literal above the signed range, such as
  // 18446744073709551615, arrives here as -1 and is refused too.
  if (frames < 0 || frames > kLongestRunFrames) Fail(index, std::string("\"") + name + "\" must be 0 to 1000000 frames");
  return static_cast<int>(frames);
}

std::string Text(const json& object, const char* name, std::size_t index, bool required = true) {
  const auto found = object.find(name);
  if (found == object.end()) {
    if (required) Fail(index, std::string("missing \"") + name + "\"");
    // An optional member that is missing reads as an empty string, so callers cannot tell the two
    // apart; one present with another type is still refused.
    return "";
  }
  if (!found->is_string()) Fail(index, std::string("\"") + name + "\" must be a string");
  return found->get<std::string>();
}

engine::Vec2 Point(const json& value, std::size_t index) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    Fail(index, "a point is [x, y]");
  }
  const double x = value[0].get<double>();
  const double y = value[1].get<double>();
  // A double outside float's range must not reach the casts below, where the result would be
  // undefined: 1e39 is finite as a double but above the largest float, about 3.4e38.
  const double limit = std::numeric_limits<float>::max();
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > limit || std::fabs(y) > limit) {
    Fail(index, "a point must be finite");
  }
  return {static_cast<float>(x), static_cast<float>(y)};
}

// A bare string keeps the default kind, Object, and becomes its path. An object must have exactly
// one member, so one giving both "world" and "screen" is refused instead of one of them winning.
ScriptTarget Target(const json& value, std::size_t index) {
  ScriptTarget target;
  if (value.is_string()) {
    target.path = value.get<std::string>();
    if (target.path.empty()) Fail(index, "an object path must not be empty");
    return target;
  }
  if (value.is_object() && value.size() == 1) {
    if (value.contains("world")) {
      target.kind = ScriptTarget::Kind::World;
      target.point = Point(value["world"], index);
      return target;
    }
    if (value.contains("screen")) {
      target.kind = ScriptTarget::Kind::Screen;
      target.point = Point(value["screen"], index);
      return target;
    }
  }
  Fail(index, "a target is an object path, {\"world\":[x,y]} or {\"screen\":[x,y]}");
}

constexpr double kLongestFrameSeconds = 10;

engine::FocusKey KeyNamed(const json& value, std::size_t index) {
  if (!value.is_string()) Fail(index, "a key is named by a string (" + std::string(kFocusKeyNames) + ")");
  const std::optional<engine::FocusKey> key = FocusKeyNamed(value.get<std::string>());
  if (!key) Fail(index, "unknown key \"" + value.get<std::string>() + "\" (" + std::string(kFocusKeyNames) + ")");
  return *key;
}

// The object a "until" names.
ScriptTarget Until(const json& value, std::size_t index) {
  ScriptTarget target = Target(value, index);
  // The runner compares the focused scene object with the one at this path, so a world or screen
  // point could not serve as the goal.
  if (target.kind != ScriptTarget::Kind::Object) Fail(index, "\"until\" names an object");
  return target;
}

RecordedPointer Pointer(const json& value, RecordedPointer::Kind kind, bool touch, std::size_t index) {
  RecordedPointer pointer;
  pointer.kind = kind;
  // A mouse event is a bare point and keeps the default id -1. The recorder writes any negative id
  // as the mouse, so touch ids have to start at 0.
  if (!touch) {
    pointer.position = Point(value, index);
    return pointer;
  }
  if (!value.is_object() || !value.contains("id") || !value.contains("at")) {
    Fail(index, "a touch event takes {\"id\":N,\"at\":[x,y]}");
  }
  if (!value["id"].is_number_integer() || value["id"].get<std::int64_t>() < 0 ||
      value["id"].get<std::int64_t>() > 1000) {
    Fail(index, "a touch id is a whole number from 0 to 1000");
  }
  pointer.id = value["id"].get<int>();
  pointer.position = Point(value["at"], index);
  return pointer;
}

RecordedEvent Event(const json& entry, std::size_t frames, std::size_t index) {
  // Two members with "frame" among them leave exactly one to name the event, so the loop below
  // sets one kind only.
  if (!entry.is_object() || entry.size() != 2 || !entry.contains("frame")) {
    Fail(index, "a recorded event is {\"frame\":N, and one member}");
  }
  const json& frame = entry["frame"];
  // With 3 recorded frames the index may be 0, 1 or 2; with none, no event is accepted. Negative
  // and fractional numbers fail the unsigned test.
  if (!frame.is_number_unsigned() || frame.get<std::uint64_t>() >= frames) {
    Fail(index, "a recorded event's \"frame\" must index the recorded frames");
  }
  RecordedEvent event;
  event.frame = frame.get<std::size_t>();
  for (auto member = entry.begin(); member != entry.end(); ++member) {
    const std::string& name = member.key();
    const json& value = member.value();
    using Kind = RecordedPointer::Kind;
    if (name == "frame") continue;
    if (name == "mouseDown" || name == "mouseMove" || name == "mouseUp" || name == "touchDown" ||
        name == "touchMove" || name == "touchUp") {
      const bool touch = name.rfind("touch", 0) == 0;
      // Both prefixes have five letters, so this leaves the edge: "touchDown" gives "Down". The
      // event kind stays at its default, Pointer.
      const std::string edge = name.substr(5);
      event.pointer = Pointer(value, edge == "Down" ? Kind::Down : edge == "Up" ? Kind::Up : Kind::Move, touch, index);
    } else if (name == "message") {
      if (!value.is_object()) Fail(index, "\"message\" takes {\"object\":…,\"method\":…,\"arg\":…}");
      event.kind = RecordedEvent::Kind::Message;
      event.object = Text(value, "object", index);
      event.method = Text(value, "method", index);
      event.arg = Text(value, "arg", index, false);
    } else if (name == "screenSize") {
      // Sizes are compared as 64-bit values before narrowing; 4294967296 would otherwise turn into
      // 0 as an int.
      if (!value.is_array() || value.size() != 2 || !value[0].is_number_unsigned() || !value[1].is_number_unsigned() ||
          value[0].get<std::uint64_t>() > 16384 || value[1].get<std::uint64_t>() > 16384) {
        Fail(index, "\"screenSize\" is [width, height] in pixels, 0 to 16384");
      }
      event.kind = RecordedEvent::Kind::ScreenSize;
      event.width = value[0].get<int>();
      event.height = value[1].get<int>();
    } else if (name == "quit") {
      if (value != json(true)) Fail(index, "\"quit\" takes true");
      event.kind = RecordedEvent::Kind::Quit;
    } else if (name == "key") {
      event.kind = RecordedEvent::Kind::Key;
      event.key = KeyNamed(value, index);
    } else if (name == "keyUp") {
      event.kind = RecordedEvent::Kind::KeyUp;
      event.key = KeyNamed(value, index);
    } else if (name == "switch") {
      if (value != json(true)) Fail(index, "\"switch\" takes true");
      event.kind = RecordedEvent::Kind::Switch;
    } else {
      Fail(index, "unknown recorded event \"" + name + "\"");
    }
  }
  return event;
}

RecordedFrames Recorded(const json& value, std::size_t index) {
  if (!value.is_object() || !value.contains("frames") || !value["frames"].is_array()) {
    Fail(index, "\"recorded\" takes {\"frames\":[seconds…],\"events\":[…]}");
  }
  RecordedFrames recorded;
  const json& frames = value["frames"];
  if (frames.size() > kLongestRunFrames) Fail(index, "\"recorded\" holds at most 1000000 frames");
  recorded.durations.reserve(frames.size());
  for (const json& duration : frames) {
    // The type test must come first, since get<double>() throws the library's own exception on a
    // string or null.
    if (!duration.is_number() || !std::isfinite(duration.get<double>()) || duration.get<double>() < 0 ||
        duration.get<double>() > kLongestFrameSeconds) {
      Fail(index, "a recorded frame lasts 0 to 10 seconds");
    }
    recorded.durations.push_back(duration.get<double>());
  }
  if (const auto events = value.find("events"); events != value.end()) {
    if (!events->is_array()) Fail(index, "\"events\" must be an array");
    for (const json& entry : *events) {
      recorded.events.push_back(Event(entry, recorded.durations.size(), index));
      // Equal frames are fine, a step back is not: the runner walks the events with one cursor, so
      // in the order 3, 1 the second event, and those after it, would never be fed.
      if (recorded.events.size() > 1 && recorded.events.back().frame < recorded.events[recorded.events.size() - 2].frame) {
        Fail(index, "recorded events must be in frame order");
      }
    }
  }
  return recorded;
}

ScriptStep Step(const json& entry, std::size_t index) {
  if (!entry.is_object() || entry.size() != 1) Fail(index, "each step is an object with one member");
  const auto member = entry.begin();
  const std::string& name = member.key();
  const json& value = member.value();
  ScriptStep step;
  step.line = static_cast<int>(index + 1);
  if (name == "wait") {
    step.kind = ScriptStep::Kind::Wait;
    step.seconds = Seconds(value, index);
  } else if (name == "frames") {
    step.kind = ScriptStep::Kind::Frames;
    step.frames = Frames(value, index, "frames");
  } else if (name == "press" || name == "move" || name == "tap") {
    step.kind = name == "press" ? ScriptStep::Kind::Press : name == "move" ? ScriptStep::Kind::Move : ScriptStep::Kind::Tap;
    step.target = Target(value, index);
  } else if (name == "key") {
    step.kind = ScriptStep::Kind::Key;
    // A plain string is the name itself; in the object form a missing "name" yields null, which
    // the string test then refuses. The reference keeps the temporary alive to the end of this
    // block.
    const json& key = value.is_object() ? value.value("name", json()) : value;
    if (!key.is_string()) Fail(index, "\"key\" takes a key name or {\"name\":…,\"until\":OBJECT}");
    KeyNamed(key, index);  // refuses an unknown name
    // Kept as text, since the runner looks the name up again when the step runs.
    step.text = key.get<std::string>();
    if (value.is_object() && value.contains("until")) step.target = Until(value["until"], index);
    if (value.is_object() && value.contains("hold")) {
      if (step.target) Fail(index, "\"key\" takes \"until\" or \"hold\", not both");
      step.frames = Frames(value["hold"], index, "hold");
      // The runner takes frames above 0 as the sign of a held key, so a hold of 0 would run as a
      // single press.
      if (step.frames < 1) Fail(index, "\"hold\" takes at least one frame");
    }
  } else if (name == "switch") {
    step.kind = ScriptStep::Kind::Switch;
    if (value.is_object() && value.size() == 1 && value.contains("until")) {
      step.target = Until(value["until"], index);
    } else if (value != json(true)) {
      Fail(index, "\"switch\" takes true or {\"until\":OBJECT}");
    }
  } else if (name == "release") {
    step.kind = ScriptStep::Kind::Release;
    // A boolean leaves the target unset, and the runner then releases without moving the pointer
    // first.
    if (!value.is_boolean()) step.target = Target(value, index);
  } else if (name == "drag") {
    if (!value.is_object()) Fail(index, "\"drag\" takes {\"from\":…,\"to\":…,\"frames\":N}");
    step.kind = ScriptStep::Kind::Drag;
    if (!value.contains("from") || !value.contains("to")) Fail(index, "\"drag\" needs \"from\" and \"to\"");
    step.target = Target(value["from"], index);
    step.to = Target(value["to"], index);
    step.frames = value.contains("frames") ? Frames(value["frames"], index, "frames") : 10;
    if (step.frames < 1) Fail(index, "\"drag\" takes at least one frame");
  } else if (name == "message") {
    if (!value.is_object()) Fail(index, "\"message\" takes {\"object\":…,\"method\":…,\"arg\":…}");
    step.kind = ScriptStep::Kind::Message;
    step.object = Text(value, "object", index);
    step.method = Text(value, "method", index);
    step.text = Text(value, "arg", index, false);
  } else if (name == "quit") {
    if (value != json(true)) Fail(index, "\"quit\" takes true");
    step.kind = ScriptStep::Kind::Quit;
  } else if (name == "recorded") {
    step.kind = ScriptStep::Kind::Recorded;
    step.recorded = Recorded(value, index);
  } else if (name == "setString" || name == "setInt" || name == "deleteKey") {
    // Deleting takes a bare key string, so it is handled and returned before the object check the
    // two setters share.
    if (name == "deleteKey") {
      step.kind = ScriptStep::Kind::DeleteKey;
      if (!value.is_string()) Fail(index, "\"deleteKey\" takes a key");
      step.key = value.get<std::string>();
      return step;
    }
    if (!value.is_object()) Fail(index, "\"" + name + "\" takes {\"key\":…,\"value\":…}");
    step.key = Text(value, "key", index);
    if (name == "setString") {
      step.kind = ScriptStep::Kind::SetString;
      step.text = Text(value, "value", index);
    } else {
      step.kind = ScriptStep::Kind::SetInt;
      const auto found = value.find("value");
      if (found == value.end() || !found->is_number_integer()) Fail(index, "\"setInt\" needs a whole \"value\"");
      const auto number = found->get<std::int64_t>();
      // Tested at 64 bits because the cast below would silently wrap: 2147483648 would be stored
      // as -2147483648.
      if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        Fail(index, "\"setInt\" value is out of the 32-bit range");
      }
      step.number = static_cast<std::int32_t>(number);
    }
  } else {
    Fail(index, "unknown step \"" + name + "\"");
  }
  return step;
}

}  // namespace

PlayScript PlayScript::Parse(std::string_view text) {
  json document;
  try {
    // Only parsing is guarded here. The step readers therefore test a value's type before reading
    // it, or the library's exception would escape in place of a ScriptError.
    document = json::parse(text);
  } catch (const json::exception& e) {
    throw ScriptError(std::string("script is not JSON: ") + e.what());
  }
  if (!document.is_object()) throw ScriptError("script must be a JSON object");
  const auto format = document.find("format");
  // The value must be the integer 1; 1.0 parses as a floating-point number and is refused.
  if (format == document.end() || !format->is_number_integer() || format->get<std::int64_t>() != 1) {
    throw ScriptError("script needs \"format\": 1");
  }
  const auto steps = document.find("steps");
  if (steps == document.end() || !steps->is_array()) throw ScriptError("script needs a \"steps\" array");
  PlayScript script;
  script.steps.reserve(steps->size());
  // The first faulty step throws, so a caller never receives a partly read script.
  for (std::size_t i = 0; i < steps->size(); ++i) script.steps.push_back(Step((*steps)[i], i));
  return script;
}

}  // namespace hosts
