#pragma once

#include <atomic>
#include <functional>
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
/// as an error and skipped. Stops and joins when destroyed. Where no thread can be started
/// (WebAssembly without threads) it reads nothing and says so.
class HostMessageReader {
 public:
  /// Takes a message on the main thread in place of delivering it (a recording window does both).
  using Deliver = std::function<void(const HostMessage&)>;

  HostMessageReader(engine::World& world, int fd, Deliver deliver = {});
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
  Deliver m_deliver;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

}  // namespace hosts
