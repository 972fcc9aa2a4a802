#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_folder.h"
#include "engine/core/world.h"

extern char** environ;

namespace engine::testing {

namespace fs = std::filesystem;

/// The folder of these fixtures (the scripts live next to this header).
inline fs::path FixtureFolder() { return fs::path(__FILE__).parent_path(); }

/// The system's Python (much quicker to start than a version manager's shim), else the one on PATH.
inline std::string Python() { return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// A fresh folder per test, removed afterwards.
class TempFolder : public test_support::TempFolder {
 public:
  TempFolder() : test_support::TempFolder("remote") {}
};

/// A child process whose stdout can be read; killed and reaped on destruction.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    int failed = posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (failed != 0) {
      ::close(pipeEnds[0]);
      throw std::runtime_error("cannot start " + argv[0]);
    }
    m_out = ::fdopen(pipeEnds[0], "r");
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      Wait();
    }
    if (m_out) std::fclose(m_out);
  }

  /// One line of the child's stdout, without the line break; empty at the end.
  std::string ReadLine() {
    std::string line;
    for (int c; (c = std::fgetc(m_out)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
    return line;
  }
  std::string ReadAll() {
    std::string text;
    for (int c; (c = std::fgetc(m_out)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
  }
  /// Waits for the child to end and returns its exit status.
  int Wait() {
    int status = 0;
    if (m_pid > 0) ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t m_pid = -1;
  std::FILE* m_out = nullptr;
};

/// Runs a command to its end and returns what it printed; throws when it fails.
inline std::string RunCommand(const std::vector<std::string>& argv) {
  ChildProcess child(argv);
  std::string out = child.ReadAll();
  if (child.Wait() != 0) throw std::runtime_error("command failed: " + argv[0] + " " + (argv.size() > 1 ? argv[1] : ""));
  return out;
}

struct ArchiveFile {
  fs::path path;
  std::uint64_t size = 0;
  std::string sha256;
};

/// Writes a zip archive with make_zip.py (entries "name=text", "folder/", "name->target").
inline ArchiveFile MakeZip(const fs::path& out, const std::vector<std::string>& entries) {
  std::vector<std::string> argv = {Python(), (FixtureFolder() / "make_zip.py").string(), out.string()};
  argv.insert(argv.end(), entries.begin(), entries.end());
  std::istringstream printed(RunCommand(argv));
  ArchiveFile archive;
  archive.path = out;
  printed >> archive.size >> archive.sha256;
  return archive;
}

/// The test HTTP server (content_server.py) serving `root` on 127.0.0.1.
class ContentServer {
 public:
  explicit ContentServer(const fs::path& root)
      : m_process({Python(), (FixtureFolder() / "content_server.py").string(), root.string()}) {
    m_port = std::stoi(m_process.ReadLine());
    // A proxy set in the environment must not see the test's loopback traffic.
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  }
  int Port() const { return m_port; }
  /// "http://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

 private:
  ChildProcess m_process;
  int m_port = 0;
};

/// A loopback port that nothing listens on (bound, then closed again).
inline int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

/// Steps the world until `done` holds or `seconds` of wall time have passed; returns `done()`.
inline bool PumpUntil(World& world, const std::function<bool()>& done, double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace engine::testing
