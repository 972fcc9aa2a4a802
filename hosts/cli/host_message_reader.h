#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {
class World;
}

namespace hosts {

/// A message from the host to a named scene object.
struct HostMessage {
  std::string object;
  std::string method;
  std::string arg;
};

/// Reads host messages from a file descriptor (standard input), one JSON object per line:
///   {"object":"SpeechToText","method":"GetSpeechResult","arg":"satu dua"}
/// on a thread of its own, and posts each to the world's main thread. A malformed line is logged
/// as an error and skipped. Stops and joins when destroyed.
class HostMessageReader {
 public:
  HostMessageReader(engine::World& world, int fd);
  HostMessageReader(const HostMessageReader&) = delete;
  HostMessageReader& operator=(const HostMessageReader&) = delete;
  ~HostMessageReader();

  /// Parses one line; nullopt with `error` set when it is not a message.
  static std::optional<HostMessage> Parse(std::string_view line, std::string& error);

 private:
  void ReadLoop();
  void HandleLine(const std::string& line);

  engine::World& m_world;
  int m_fd;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

}  // namespace hosts
