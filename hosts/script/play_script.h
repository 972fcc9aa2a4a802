#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/ui/keyboard_focus.h"

namespace hosts {

/// Where a scripted pointer acts: on a scene object by path ("Stage/Stage1/Item"; the first step
/// is found among active objects by name), at a world point, or at a screen point in pixels.
struct ScriptTarget {
  enum class Kind { Object, World, Screen };
  Kind kind = Kind::Object;
  std::string path;
  engine::Vec2 point;
};

/// A pointer change a window saw: the mouse (id -1) or a finger, in screen pixels from the
/// bottom-left corner.
struct RecordedPointer {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Move;
  int id = -1;
  engine::Vec2 position;
};

/// Something that reached the player before one frame of a recorded session.
struct RecordedEvent {
  enum class Kind {
    Pointer,     // fed to the pointer model
    Message,     // a host-to-player message, delivered in that frame
    ScreenSize,  // the window's new size in pixels
    Quit,        // the window was closed
    Key,         // a key of keyboard play
    KeyUp,       // that key let go
    Switch,      // the switch of scan play (a key, or a press anywhere in the window)
  };
  Kind kind = Kind::Pointer;
  std::size_t frame = 0;  // index into the recording's frame durations
  RecordedPointer pointer;
  std::string object;  // Message
  std::string method;  // Message
  std::string arg;     // Message
  int width = 0;       // ScreenSize
  int height = 0;
  engine::FocusKey key = engine::FocusKey::Next;  // Key, KeyUp
};

/// A session as a window played it: the duration of every frame and what came in before each.
struct RecordedFrames {
  std::vector<double> durations;     // seconds, one per frame
  std::vector<RecordedEvent> events;  // by frame, in the order they came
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
    Recorded,    // replays a recorded window session frame by frame
    Key,         // a key of keyboard play (`text`), pressed until `target` has the focus when given,
                 // or held down for `frames` frames after the one it goes down in when above 0
    Switch,      // the switch of scan play, once `target` has the focus when given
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
  RecordedFrames recorded;  // Recorded
  int line = 0;             // where the step stands in the script, for messages
};

/// A parsed play script. The format (JSON, documented in docs/cli.md):
///   {"format":1,"steps":[{"wait":1.5},{"tap":"Stage/Stage1/Item"},
///     {"drag":{"from":"Stage/Stage1/Item","to":{"world":[2,1]},"frames":20}},
///     {"message":{"object":"SpeechToText","method":"GetSpeechResult","arg":"satu"}},
///     {"setString":{"key":"GameStatus","value":"pause"}},{"key":"Enter"},
///     {"key":{"name":"Tab","until":"Stage/Stage1/Item"}},{"key":{"name":"Left","hold":24}},
///     {"switch":true},{"switch":{"until":"Stage/Stage1/Item"}}]}
/// A recorded session is one step: {"recorded":{"frames":[0.0167,…],"events":[{"frame":3,
///   "mouseDown":[640,360]},{"frame":9,"message":{…}},{"frame":0,"screenSize":[1280,720]},
///   {"frame":12,"key":"Tab"},{"frame":15,"switch":true}]}}.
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
