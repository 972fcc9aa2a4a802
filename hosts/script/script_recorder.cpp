/*
 * Collects window events and frame durations in one RecordedFrames and writes them as a script
 * with a single "recorded" step. An event is tied to a frame only by how many EndFrame calls came
 * before it, so callers must report input before ending the frame it belongs to. Json writes each
 * event through EventJson, whose member names have to match those the script parser reads.
 */
#include "hosts/script/script_recorder.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "hosts/script/focus_keys.h"

namespace hosts {

namespace {

using nlohmann::json;

json EventJson(const RecordedEvent& event) {
  json out = {{"frame", event.frame}};
  switch (event.kind) {
    case RecordedEvent::Kind::Pointer: {
      const RecordedPointer& p = event.pointer;
      const char* edge = p.kind == RecordedPointer::Kind::Down ? "Down" : p.kind == RecordedPointer::Kind::Up ? "Up" : "Move";
      // Two numbers in braces become a JSON array, while pairs led by a string, as in the touch
      // case below, become an object.
      const json at = {p.position.x, p.position.y};
      if (p.id < 0) {
        out[std::string("mouse") + edge] = at;
      } else {
        out[std::string("touch") + edge] = {{"id", p.id}, {"at", at}};
      }
      break;
    }
    case RecordedEvent::Kind::Message:
      out["message"] = {{"object", event.object}, {"method", event.method}, {"arg", event.arg}};
      break;
    case RecordedEvent::Kind::ScreenSize:
      out["screenSize"] = {event.width, event.height};
      break;
    case RecordedEvent::Kind::Quit:
      out["quit"] = true;
      break;
    case RecordedEvent::Kind::Key:
      out["key"] = std::string(NameOf(event.key));
      break;
    case RecordedEvent::Kind::KeyUp:
      out["keyUp"] = std::string(NameOf(event.key));
      break;
    case RecordedEvent::Kind::Switch:
      out["switch"] = true;
      break;
  }
  return out;
}

}  // namespace

RecordedEvent& ScriptRecorder::Add(RecordedEvent::Kind kind) {
  RecordedEvent& event = m_recorded.events.emplace_back();
  event.kind = kind;
  // The count of ended frames is the index of the open one: after two EndFrame calls the event
  // gets frame 2. The returned reference holds only until the next Add, which may move the
  // vector's storage.
  event.frame = m_recorded.durations.size();
  return event;
}

void ScriptRecorder::Pointer(RecordedPointer pointer) { Add(RecordedEvent::Kind::Pointer).pointer = pointer; }

void ScriptRecorder::Message(std::string object, std::string method, std::string arg) {
  RecordedEvent& event = Add(RecordedEvent::Kind::Message);
  event.object = std::move(object);
  event.method = std::move(method);
  event.arg = std::move(arg);
}

void ScriptRecorder::ScreenSize(int width, int height) {
  RecordedEvent& event = Add(RecordedEvent::Kind::ScreenSize);
  event.width = width;
  event.height = height;
}

void ScriptRecorder::Quit() { Add(RecordedEvent::Kind::Quit); }

void ScriptRecorder::Key(engine::FocusKey key) { Add(RecordedEvent::Kind::Key).key = key; }

void ScriptRecorder::KeyUp(engine::FocusKey key) { Add(RecordedEvent::Kind::KeyUp).key = key; }

void ScriptRecorder::Switch() { Add(RecordedEvent::Kind::Switch); }

void ScriptRecorder::EndFrame(double seconds) { m_recorded.durations.push_back(seconds); }

std::string ScriptRecorder::Json() const {
  // Events that came after the last frame never reached the game; a replay has no frame for them.
  std::string text = "{\"format\": 1, \"steps\": [{\"recorded\": {\n\"frames\": ";
  text += json(m_recorded.durations).dump();
  text += ",\n\"events\": [";
  bool first = true;
  for (const RecordedEvent& event : m_recorded.events) {
    // With two durations the valid frames are 0 and 1, and the parser refuses a script whose event
    // says 2.
    if (event.frame >= m_recorded.durations.size()) continue;
    text += first ? "\n  " : ",\n  ";
    text += EventJson(event).dump();
    first = false;
  }
  text += "\n]}}]}\n";
  return text;
}

bool ScriptRecorder::Save(const std::string& file, std::string& error) const {
  std::ofstream out(file, std::ios::binary);
  out << Json();
  out.close();
  // Closing flushes the buffer, so testing afterwards also catches a late write error; a failed
  // open leaves the stream failed as well.
  if (!out) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace hosts
