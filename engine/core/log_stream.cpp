/*
 * Delivers each message first to stderr, if echo is on, and then to the registered handlers on the
 * calling thread. The handler list is copied under the lock and called after its release, so
 * handlers may log, add or remove handlers without deadlock.
 */
#include "engine/core/log_stream.h"

#include <cstdio>

namespace engine {

namespace {

constexpr int kMaxNesting = 8;
// Counts the deliveries in progress on this thread, across all streams, to end the recursion of
// handlers that log.
thread_local int t_nesting = 0;

std::mutex& EchoMutex() {
  static std::mutex mutex;
  return mutex;
}

void Echo(LogType type, std::string_view message, std::string_view stack) {
  // Held over both prints, so a message and its stack stay together when several threads log.
  std::lock_guard lock(EchoMutex());
  std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()), message.data());
  if (!stack.empty()) {
    std::fprintf(stderr, "  %.*s\n", static_cast<int>(stack.size()), stack.data());
  }
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

LogStream::LogStream() = default;

void LogStream::Write(LogType type, std::string_view message, std::string_view stack) {
  if (m_echo.load()) Echo(type, message, stack);
  if (t_nesting >= kMaxNesting) return;

  // Shared ownership keeps a handler alive if it is removed during delivery; it may therefore
  // still run once after RemoveHandler returns.
  std::vector<std::shared_ptr<const LogHandler>> handlers;
  {
    std::lock_guard lock(m_mutex);
    handlers.reserve(m_handlers.size());
    for (const auto& entry : m_handlers) handlers.push_back(entry.handler);
  }
  if (handlers.empty()) return;

  const std::string messageText(message);
  const std::string stackText(stack);
  ++t_nesting;
  for (const auto& handler : handlers) {
    try {
      (*handler)(messageText, stackText, type);
    } catch (const std::exception& e) {
      // A failing handler must not take the logging thread down; it only reaches stderr.
      Echo(LogType::Error, std::string("log handler failed: ") + e.what(), {});
    } catch (...) {
      // Swallowing every exception also ensures that the nesting count is lowered again below.
      Echo(LogType::Error, "log handler failed", {});
    }
  }
  --t_nesting;
}

std::uint64_t LogStream::AddHandler(LogHandler handler) {
  std::lock_guard lock(m_mutex);
  const std::uint64_t id = m_nextId++;
  m_handlers.push_back({id, std::make_shared<const LogHandler>(std::move(handler))});
  return id;
}

void LogStream::RemoveHandler(std::uint64_t id) {
  std::lock_guard lock(m_mutex);
  std::erase_if(m_handlers, [id](const Entry& entry) { return entry.id == id; });
}

}  // namespace engine
