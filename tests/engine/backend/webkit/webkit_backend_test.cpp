/*
 * Runs the page probe as a separate process under a virtual X display and judges it by the lines
 * it prints. The test prepares a folder with two identical pictures, passes it to the probe,
 * captures standard output in a file there, and then looks for the expected reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_folder.h"

namespace {

std::vector<std::string> LinesOf(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compares whole lines, so a report with extra text before or after does not count. Order and
// repeats are ignored.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A real page reads the one picture it may, no other file, and stays on its HTML when its script
// and an iframe try to go elsewhere; it is drawn at its rectangle's size.
TEST(WebKitPage, UnderXvfbReadsOnlyItsReadableFilesAndNeverNavigatesAway) {
  if (std::system("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "needs xvfb-run (CI installs it)";
  const test_support::TempFolder temp("webkit");
  const std::string folder = temp.Path().string();
  // The same tiny PNG twice: only the name decides.
  const unsigned char png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
                               0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4,
                               0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0xF8, 0xCF, 0xC0, 0xF0,
                               0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x56, 0xC7, 0x2F, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45,
                               0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  // Since the bytes are the same, a refusal of other.png cannot come from a picture that fails to
  // decode.
  for (const char* name : {"allowed.png", "other.png"}) {
    std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  }
  // The caller's sanitizer options are kept and leak detection is switched off after them, since
  // the later setting wins. The null check matters because a std::string may not be built from a
  // null pointer.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string out = folder + "/out";
  const std::string command = "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' xvfb-run -a '" +
                              WEBKIT_PAGE_PROBE + "' '" + folder + "' >'" + out + "' 2>'" + folder + "/err'";
  // The probe exits with a nonzero code when the page has not said "done" in time; its output is
  // then shown with the failure.
  ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(out).rdbuf();
  const std::vector<std::string> lines = LinesOf(out);
  EXPECT_TRUE(Has(lines, "loaded:file:///"));
  EXPECT_TRUE(Has(lines, "message:allowed.png loaded"));
  EXPECT_TRUE(Has(lines, "message:other.png refused"));
  EXPECT_TRUE(Has(lines, "hooked:file://" + folder + "/other.png")) << "the iframe";
  EXPECT_TRUE(Has(lines, "hooked:https://example.com/")) << "the script's navigation";
  EXPECT_TRUE(Has(lines, "message:the page")) << "still the page that was loaded";
  EXPECT_TRUE(Has(lines, "picture:400x200"));
}

}  // namespace
