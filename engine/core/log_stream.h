#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error, Assert, Exception };

/// Printable name of a log type ("Log", "Warning", ...).
const char* LogTypeName(LogType type);

/// Receives every message: (message, stack text, type). Runs on the thread that logged.
using LogHandler = std::function<void(const std::string& message, const std::string& stack, LogType type)>;

/// The log stream of one world. Any thread may write to it and register handlers. Handlers are
/// called outside any lock, so a handler may itself log (nested messages are delivered too, up to a
/// small nesting depth per thread, beyond which they only reach stderr).
class LogStream {
 public:
  LogStream();
  LogStream(const LogStream&) = delete;
  LogStream& operator=(const LogStream&) = delete;

  void Write(LogType type, std::string_view message, std::string_view stack = {});
  void Info(std::string_view message) { Write(LogType::Log, message); }
  void Warning(std::string_view message) { Write(LogType::Warning, message); }
  void Error(std::string_view message) { Write(LogType::Error, message); }

  /// Registers a handler; the returned id removes it again.
  std::uint64_t AddHandler(LogHandler handler);
  void RemoveHandler(std::uint64_t id);

  /// Whether messages are also printed to stderr (default on).
  void SetEcho(bool echo) { m_echo.store(echo); }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<const LogHandler> handler;
  };
  std::mutex m_mutex;
  std::vector<Entry> m_handlers;
  std::uint64_t m_nextId = 1;
  std::atomic<bool> m_echo{true};
};

}  // namespace engine
