/*
 * Checks that file URLs in a text become base64 data URLs when they name a file on the readable
 * list, and that all other text stays as it was. Real files are written to a temporary folder, and
 * each row's text and expected result get that folder's path in place of {D} before they are
 * compared.
 */
#include "engine/webview/inline_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_folder.h"

namespace engine {
namespace {

std::string WithFolder(std::string text, const std::string& folder) {
  for (std::size_t at = text.find("{D}"); at != std::string::npos; at = text.find("{D}", at)) {
    text.replace(at, 3, folder);
    // Continues behind the inserted path, so a folder name that itself held {D} would not be
    // expanded again without end.
    at += folder.size();
  }
  return text;
}

TEST(InlineReadableFiles, ReplacesWholeFileUrlsOfReadableFilesByDataUrls) {
  test_support::TempFolder folder;
  const std::string d = folder.Path().string();
  // Lengths of 3, 2 and 1 bytes give base64 with no, one and two padding signs. The temporary
  // stream closes at the end of the statement, so the bytes are on disk before the test reads
  // them.
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{{"box.png", "Man"}, {"two.SVG", "Ma"}, {"one.bin", "M"}}) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  const std::vector<std::string> readable = {d + "/box.png", d + "/two.SVG", d + "/one.bin", d + "/gone.png", "", "relative.png"};
  struct Row {
    const char* name;
    const char* text;
    const char* want;
    std::vector<std::string> unreadable;
  };
  const Row rows[] = {
      {"a CSS value, twice", R"(url("file://{D}/box.png") url('file://{D}/box.png'))",
       R"(url("data:image/png;base64,TWFu") url('data:image/png;base64,TWFu'))", {}},
      {"padding and media types", "file://{D}/two.SVG file://{D}/one.bin",
       "data:image/svg+xml;base64,TWE= data:application/octet-stream;base64,TQ==", {}},
      {"a longer name is another file", "file://{D}/box.png2 file://{D}/box.png.bak file://{D}/box.png",
       "file://{D}/box.png2 file://{D}/box.png.bak data:image/png;base64,TWFu", {}},
      {"files not listed, paths without the scheme", "file://{D}/other.png {D}/box.png",
       "file://{D}/other.png {D}/box.png", {}},
      {"an unreadable file stays, named once", "file://{D}/gone.png,file://{D}/gone.png", "file://{D}/gone.png,file://{D}/gone.png",
       {d + "/gone.png"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> unreadable;
    EXPECT_EQ(InlineReadableFiles(WithFolder(row.text, d), readable, unreadable), WithFolder(row.want, d));
    EXPECT_EQ(unreadable, row.unreadable);
  }
}

}  // namespace
}  // namespace engine
