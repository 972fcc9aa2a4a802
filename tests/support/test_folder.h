#pragma once

// Folders for tests that write files: one per test, under the build's test folder (the
// PLAYER_TEST_TMP the build sets, else the system's temporary folder), named after the test and
// the process so that parallel test programs never share one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace test_support {

/// An empty folder `<area>/<Suite>.<Test>-<pid>` for the running test, made anew on every call;
/// it stays after the test so that a failure can be looked at.
inline std::filesystem::path FreshTestFolder(std::string_view area) {
  namespace fs = std::filesystem;
  const char* root = std::getenv("PLAYER_TEST_TMP");
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside-a-test";
  const fs::path folder = fs::path(root != nullptr && *root != '\0' ? root : fs::temp_directory_path().string()) /
                          std::string(area) / (test + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

/// A fresh folder for the running test, removed with this object.
class TempFolder {
 public:
  explicit TempFolder(std::string_view area = "tmp") : m_path(FreshTestFolder(area)) {}
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(const std::string& part) const { return m_path / part; }

 private:
  std::filesystem::path m_path;
};

}  // namespace test_support
