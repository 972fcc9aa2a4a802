#pragma once

// Runs the built player program in a folder of the test's own and collects what it printed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_folder.h"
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
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string test = std::string(info->test_suite_name()) + "." + info->name();
  static std::string madeFor;
  static fs::path made;
  if (madeFor != test) {
    made = test_support::FreshTestFolder("player");
    madeFor = test;
  }
  return made;
}

struct PlayerRun {
  int exitCode;
  std::string out;
  std::string err;
};

/// Runs the player with `arguments`, and `environment` (NAME=VALUE ...) added to its environment.
inline PlayerRun Player(const std::string& arguments, const std::string& environment = "") {
  const fs::path folder = TestFolder();
  const std::string command = environment + " " + std::string(PLAYER_BINARY) + " " + arguments + " </dev/null >'" + (folder / "out").string() +
                              "' 2>'" + (folder / "err").string() + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(folder / "out"), ReadText(folder / "err")};
}

inline void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The catalog of `root`, whose one entry point is `scenes/main.json` of the folder bundle
// `root/lesson`: its size and digest made from the files there.
inline fs::path WriteCatalogOfLesson(const fs::path& root) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root / "lesson")) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root / "lesson").generic_string());
  }
  std::sort(files.begin(), files.end());
  std::string listing;
  std::uintmax_t size = 0;
  for (const std::string& file : files) {
    const std::string content = ReadText(root / "lesson" / file);
    listing += engine::Sha256::Of(content) + "  " + file + "\n";
    size += content.size();
  }
  Write(root / "catalog.json",
        R"({"version":1,"keys":[{"key":"games/build/lesson/main.unity","bundle":"lesson","scene":"scenes/main.json"}],)"
        R"("bundles":[{"name":"lesson","location":"{BundleRoot}/lesson","size":)" +
            std::to_string(size) + R"(,"sha256":")" + engine::Sha256::Of(listing) + R"("}]})");
  return root / "catalog.json";
}

// A catalog in `root` with one entry point, in a folder bundle holding `scene` as its only file.
inline fs::path WriteCatalog(const fs::path& root, const std::string& scene) {
  Write(root / "lesson" / "scenes" / "main.json", scene);
  return WriteCatalogOfLesson(root);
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
