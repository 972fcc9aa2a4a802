#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math_types.h"

namespace hosts {

/// Where a scripted pointer acts: on a scene object by path ("Stage/Stage1/Item"; the first step
/// is found among active objects by name), at a world point, or at a screen point in pixels.
struct ScriptTarget {
  enum class Kind { Object, World, Screen };
  Kind kind = Kind::Object;
  std::string path;
  engine::Vec2 point;
};

/// One step of a play script, run in order.
struct ScriptStep {
  enum class Kind {
    Wait,        // let `seconds` of frame time pass
    Frames,      // run `frames` frames
    Press,       // pointer goes down at `target`
    Move,        // pointer moves to `target` (held or not)
    Release,     // pointer goes up (at `target` when given)
    Tap,         // press, one frame, release
    Drag,        // press at `target`, move to `to` over `frames` frames, release there
    Message,     // host-to-player message
    SetString,   // the host writes a preference value
    SetInt,
    DeleteKey,
    Quit,        // the host closes the player (as an app does after its back button)
  };
  Kind kind = Kind::Wait;
  double seconds = 0;
  int frames = 0;
  std::optional<ScriptTarget> target;
  std::optional<ScriptTarget> to;
  std::string object;  // Message
  std::string method;  // Message
  std::string text;    // Message argument, or SetString value
  std::string key;     // preference key
  std::int32_t number = 0;  // SetInt value
  int line = 0;             // where the step stands in the script, for messages
};

/// A parsed play script. The format (JSON, documented in docs/cli.md):
///   {"format":1,"steps":[{"wait":1.5},{"tap":"Stage/Stage1/Item"},
///     {"drag":{"from":"Stage/Stage1/Item","to":{"world":[2,1]},"frames":20}},
///     {"message":{"object":"SpeechToText","method":"GetSpeechResult","arg":"satu"}},
///     {"setString":{"key":"GameStatus","value":"pause"}}]}
struct PlayScript {
  std::vector<ScriptStep> steps;

  /// Parses a script; throws `ScriptError` naming the step and what is wrong.
  static PlayScript Parse(std::string_view text);
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace hosts
