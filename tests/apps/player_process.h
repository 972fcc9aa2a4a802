#pragma once

// Runs the built player program in a folder of the test's own and collects what it printed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/remote/sha256.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = PLAYER_SOURCE_DIR;

inline std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// This test's folder, made on first use and emptied then.
inline fs::path TestFolder() {
  const char* base = std::getenv("PLAYER_TEST_TMP");
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path folder = fs::path(base ? base : fs::temp_directory_path().string()) / "player" /
                          (std::string(info->test_suite_name()) + "." + info->name());
  static fs::path made;
  if (made != folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    made = folder;
  }
  return folder;
}

struct PlayerRun {
  int exitCode;
  std::string out;
  std::string err;
};

inline PlayerRun Player(const std::string& arguments) {
  const fs::path folder = TestFolder();
  const std::string command = std::string(PLAYER_BINARY) + " " + arguments + " </dev/null >'" + (folder / "out").string() +
                              "' 2>'" + (folder / "err").string() + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(folder / "out"), ReadText(folder / "err")};
}

inline void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A catalog in `root` with one entry point, in a folder bundle holding `scene` as its only file.
inline fs::path WriteCatalog(const fs::path& root, const std::string& scene) {
  Write(root / "lesson" / "scenes" / "main.json", scene);
  const std::string digest = engine::Sha256::Of(engine::Sha256::Of(scene) + "  scenes/main.json\n");
  Write(root / "catalog.json",
        R"({"version":1,"keys":[{"key":"games/build/lesson/main.unity","bundle":"lesson","scene":"scenes/main.json"}],)"
        R"("bundles":[{"name":"lesson","location":"{BundleRoot}/lesson","size":)" +
            std::to_string(scene.size()) + R"(,"sha256":")" + digest + R"("}]})");
  return root / "catalog.json";
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The method name of a host call line: {"call":"NAME",...}.
inline std::string Call(const std::string& line) {
  const auto start = line.find("\"call\":\"") + 8;
  return line.substr(start, line.find('"', start) - start);
}

}  // namespace
