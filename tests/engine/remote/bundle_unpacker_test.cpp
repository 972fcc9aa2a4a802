#include "engine/remote/bundle_unpacker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/remote/remote_errors.h"

#include "tests/engine/remote/remote_fixtures.h"

namespace engine {
namespace {

using testing::MakeZip;
using testing::ReadText;
using testing::TempFolder;
namespace fs = std::filesystem;

TEST(BundleUnpacker, UnpacksFilesFoldersAndLinksThatStayInside) {
  TempFolder temp;
  const auto zip = MakeZip(temp / "good.zip", {"scenes/", "scenes/main.json=scene", "./art//logo.txt=logo",
                                               "alias.json->scenes/main.json", "scenes/up->../art/logo.txt",
                                               "textos/canción.txt=ñ", "enlace->textos/canción.txt"});
  const fs::path out = temp / "out";
  BundleUnpacker::Unpack(zip.path, out);
  EXPECT_EQ(ReadText(out / "scenes/main.json"), "scene");
  EXPECT_EQ(ReadText(out / "art/logo.txt"), "logo");
  EXPECT_EQ(ReadText(out / "alias.json"), "scene");
  EXPECT_EQ(ReadText(out / "scenes/up"), "logo");
  EXPECT_EQ(ReadText(out / "textos/canción.txt"), "ñ") << "non-ASCII names unpack whatever the process locale is";
  EXPECT_EQ(ReadText(out / "enlace"), "ñ");
  EXPECT_EQ(fs::status(out / "scenes/main.json").permissions() & fs::perms::others_write, fs::perms::none);
}

TEST(BundleUnpacker, RejectsEveryEntryThatCouldReachOutsideItsFolder) {
  struct Row {
    const char* name;
    std::vector<std::string> entries;
    const char* expected;
  };
  const std::vector<Row> rows = {
      {"absolute path", {"ok.txt=1", "/tmp/evil.txt=x"}, "has an absolute path"},
      {"dot-dot", {"../evil.txt=x"}, "leaves the bundle folder"},
      {"dot-dot inside", {"a/../../evil.txt=x"}, "leaves the bundle folder"},
      {"windows dot-dot", {"..\\evil.txt=x"}, "leaves the bundle folder"},  // libarchive reads '\' as '/'
      {"drive letter", {"C:/evil.txt=x"}, "has a drive letter"},
      {"absolute link", {"link->/etc/passwd"}, "link to an absolute path"},
      {"link up", {"link->../outside"}, "leads outside the bundle"},
      {"link up from a folder", {"sub/link->../../outside"}, "leads outside the bundle"},
      {"link chain", {"here->.", "up->here/.."}, "leads outside the bundle"},
      {"write through a link", {"here->.", "up->here/..", "up/evil->x"}, "lies behind a link"},
      {"dangling link", {"link->missing.txt"}, "link to nothing inside"},
      {"entry twice", {"a.txt=1", "a.txt=2"}, "clashes with another entry"},
      {"file over a folder", {"a/b.txt=1", "a=2"}, "clashes with another entry"},
      {"folder over a file", {"a=1", "a/b.txt=2"}, "clashes with another entry"},
      {"link over a file", {"a=1", "a->b"}, "clashes with another entry"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder temp;
    const fs::path sandbox = temp / "cache/tmp";
    fs::create_directories(sandbox);
    const auto zip = MakeZip(temp / "bad.zip", row.entries);
    try {
      BundleUnpacker::Unpack(zip.path, sandbox / "out");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(row.expected), std::string::npos) << e.what();
    }
    // Nothing may appear beside the unpack folder, nor above it.
    for (const auto& entry : fs::recursive_directory_iterator(temp.Path())) {
      const std::string relative = entry.path().lexically_relative(temp.Path()).generic_string();
      const bool allowed = relative == "bad.zip" || relative == "cache" || relative == "cache/tmp" ||
                           relative.rfind("cache/tmp/out", 0) == 0;
      EXPECT_TRUE(allowed) << relative;
    }
    EXPECT_FALSE(fs::exists("/tmp/evil.txt"));
  }
}

TEST(BundleUnpacker, RejectsWhatIsNoZipArchive) {
  TempFolder temp;
  testing::WriteText(temp / "not.zip", "this is no archive");
  EXPECT_THROW(BundleUnpacker::Unpack(temp / "not.zip", temp / "out"), ContentError);
}

}  // namespace
}  // namespace engine
