/*
 * Reads newline-separated JSON messages from a descriptor on its own thread and hands them to the
 * world. ReadLoop joins chunks into lines; HandleLine parses each one, logs what Parse refuses and
 * posts the rest to the world, where the deliver callback or SendMessage takes over. The
 * destructor sets the stop flag and waits for the thread, so the world must outlive the reader.
 */
#include "hosts/cli/host_message_reader.h"

#include <nlohmann/json.hpp>
#include <poll.h>
#include <unistd.h>

#include <system_error>

#include "engine/core/world.h"

namespace hosts {

namespace {
// Bounds how long the destructor waits for an idle thread, since the stop flag is only checked
// between polls.
constexpr int kPollMilliseconds = 50;
constexpr std::size_t kLongestLine = 1 << 20;
}  // namespace

HostMessageReader::HostMessageReader(engine::World& world, int fd, Deliver deliver)
    : m_world(world), m_fd(fd), m_deliver(std::move(deliver)) {
  try {
    m_thread = std::thread([this] { ReadLoop(); });
  } catch (const std::system_error&) {
    m_world.Log().Warning("host messages: no thread can be started here; standard input is not read");
  }
}

HostMessageReader::~HostMessageReader() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
}

std::optional<HostMessage> HostMessageReader::Parse(std::string_view line, std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value instead of throwing.
  const nlohmann::json message = nlohmann::json::parse(line, nullptr, false);
  if (message.is_discarded() || !message.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  const auto text = [&](const char* name, bool required) -> std::optional<std::string> {
    const auto found = message.find(name);
    // A null counts as absent: an "arg" of null gives an empty string, while a null "object" is
    // refused.
    if (found == message.end() || found->is_null()) {
      if (required) error = std::string("missing \"") + name + "\"";
      return required ? std::nullopt : std::optional<std::string>("");
    }
    if (!found->is_string()) {
      error = std::string("\"") + name + "\" must be a string";
      return std::nullopt;
    }
    return found->get<std::string>();
  };
  auto object = text("object", true);
  if (!object) return std::nullopt;
  auto method = text("method", true);
  if (!method) return std::nullopt;
  auto arg = text("arg", false);
  if (!arg) return std::nullopt;
  return HostMessage{std::move(*object), std::move(*method), std::move(*arg)};
}

void HostMessageReader::HandleLine(const std::string& line) {
  if (line.find_first_not_of(" \t\r") == std::string::npos) return;
  std::string error;
  auto message = Parse(line, error);
  if (!message) {
    m_world.Log().Error("host message: " + error + ": " + line.substr(0, 200));
    return;
  }
  engine::World* world = &m_world;
  // The task owns copies of the callback and the message and does not capture the reader, so it
  // can run after the reader is gone.
  m_world.Post([world, deliver = m_deliver, m = std::move(*message)] {
    if (deliver) {
      deliver(m);
    } else {
      world->SendMessage(m.object, m.method, m.arg);
    }
  }, "host message");
}

void HostMessageReader::ReadLoop() {
  std::string pending;
  bool skipping = false;  // inside a line that was too long: its rest is dropped up to its newline
  char buffer[4096];
  while (!m_stop) {
    pollfd request{m_fd, POLLIN, 0};
    const int ready = ::poll(&request, 1, kPollMilliseconds);
    if (ready < 0) return;
    if (ready == 0) continue;
    const ssize_t count = ::read(m_fd, buffer, sizeof buffer);
    if (count <= 0) break;  // end of input: no more messages
    std::string_view got(buffer, static_cast<std::size_t>(count));
    if (skipping) {
      const auto newline = got.find('\n');
      if (newline == std::string_view::npos) continue;
      got.remove_prefix(newline + 1);
      skipping = false;
    }
    pending.append(got);
    for (auto newline = pending.find('\n'); newline != std::string::npos; newline = pending.find('\n')) {
      HandleLine(pending.substr(0, newline));
      pending.erase(0, newline + 1);
    }
    // Complete lines have already been taken out, so this measures only the unfinished one.
    if (pending.size() > kLongestLine) {
      m_world.Log().Error("host message: a line longer than 1 MiB was dropped");
      pending.clear();
      skipping = true;
    }
  }
  // The last line may end with the input instead of a newline.
  if (!pending.empty() && !skipping) HandleLine(pending);
}

}  // namespace hosts
