#pragma once

#include <string>

#include "hosts/script/play_script.h"

namespace hosts {

/// Records a window session as a play script that `player run --script` replays headless: what
/// came in before each frame (pointer changes, keys of keyboard play, presses of the switch, host
/// messages, the screen size, a closed window) and how long each frame lasted. Events are filed under the frame that has not ended yet.
class ScriptRecorder {
 public:
  void Pointer(RecordedPointer pointer);
  void Message(std::string object, std::string method, std::string arg);
  void Key(engine::FocusKey key);
  void KeyUp(engine::FocusKey key);
  void Switch();
  void ScreenSize(int width, int height);
  void Quit();
  /// Ends the current frame, which lasted `seconds`.
  void EndFrame(double seconds);

  const RecordedFrames& Recorded() const { return m_recorded; }
  /// The play script: one "recorded" step, readable by `PlayScript::Parse`.
  std::string Json() const;
  /// Writes the script; false with `error` set when the file cannot be written.
  bool Save(const std::string& file, std::string& error) const;

 private:
  RecordedEvent& Add(RecordedEvent::Kind kind);

  RecordedFrames m_recorded;
};

}  // namespace hosts
