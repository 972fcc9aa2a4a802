/*
 * Unpacks small archives built on the spot and checks what ends up on disk or which refusal is
 * thrown. The tables describe entries in a short notation: "name=text" is a file, "name#n" a file
 * of n bytes, "name->target" a link and a trailing slash a folder. Refusals must arrive as
 * ContentError, since any other exception escapes the catch blocks and fails the test. After a
 * refusal several tests also look at the folders, because a good message alone does not show that
 * nothing was written.
 */
#include "engine/remote/bundle_unpacker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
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
  // "./art//logo.txt" must land at art/logo.txt. The link scenes/up counts its ".." from its own
  // folder, so it leads to art/logo.txt and stays inside.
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
  // Files must not come out writable for every user of the machine.
  EXPECT_EQ(fs::status(out / "scenes/main.json").permissions() & fs::perms::others_write, fs::perms::none);
}

TEST(BundleUnpacker, RejectsEveryEntryThatCouldReachOutsideItsFolder) {
  struct Row {
    const char* name;
    std::vector<std::string> entries;
    const char* expected;
  };
  // In "link chain", "here" is the bundle folder itself, so "here/.." is its parent, although
  // tidying the text alone would turn "here/.." into a harmless ".". Links therefore have to be
  // followed, not just read. In "write through a link" the message is about the third entry, so
  // the bad link before it must not already have ended the run with its own error.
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
    // The unpack folder sits two levels below the scanned folder, so an entry that climbs one or
    // two levels up still lands where the scan finds it.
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
    // The absolute path points outside the temporary folder, where the scan does not look.
    EXPECT_FALSE(fs::exists("/tmp/evil.txt"));
  }
}

// A zip local header: version, flags, method, time, date, crc, sizes, name length, extra length.
std::string LocalHeader(std::uint16_t method, std::uint32_t packed, std::uint32_t unpacked, std::string_view name) {
  // The sizes are whatever the caller claims and need not match the bytes that follow. A row can
  // thus promise 100 bytes and deliver one.
  std::string header = "PK\x03\x04";
  // Zip numbers are stored lowest byte first: put(20, 2) appends 0x14, then 0x00.
  const auto put = [&](std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) header.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  put(20, 2), put(0, 2), put(method, 2), put(0, 2), put(0, 2), put(0, 4), put(packed, 4), put(unpacked, 4);
  put(name.size(), 2), put(0, 2);
  return header + std::string(name);
}

TEST(BundleUnpacker, RejectsWhatIsNoZipArchive) {
  struct Row {
    const char* name;
    std::string bytes;
  };
  // libarchive gives no error text for some of these; the refusal must still say something.
  const std::vector<Row> rows = {
      {"text", "this is no archive"},
      {"empty", ""},
      {"bad deflate stream", LocalHeader(8, 0, 5, "a") + "\xff"},
      {"unknown method, no name", LocalHeader(99, 0, 0, "")},
      {"truncated stored file", LocalHeader(0, 100, 100, "a") + "x"},
      {"bzip2 garbage", LocalHeader(12, 1, 5, "a") + "\xff"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder temp;
    testing::WriteText(temp / "bad.zip", row.bytes);
    try {
      BundleUnpacker::Unpack(temp / "bad.zip", temp / "out");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      // A minimum length instead of fixed words, because the text differs from case to case; an
      // empty or one-word message fails.
      EXPECT_GT(std::string(e.what()).size(), 20u) << e.what();
    }
  }
}

TEST(BundleUnpacker, StopsAtItsLimitsBeforeWritingPastThem) {
  struct Row {
    const char* name;
    std::vector<std::string> entries;
    UnpackLimits limits;
    const char* expected;  // null: unpacks
  };
  const UnpackLimits defaults;
  // Starts from the defaults and changes one limit, so a row can only trip over the limit it
  // names.
  const auto with = [&](auto change) {
    UnpackLimits limits = defaults;
    change(limits);
    return limits;
  };
  // The two files of 3000 bytes fit under 5000 one by one but not together, so the cap counts the
  // whole archive. The folder "c/" counts as an entry, which makes four against a limit of 3.
  // "A.TXT" shows that the text limit ignores the case of the extension, and the picture row that
  // it leaves other files alone.
  const std::vector<Row> rows = {
      {"deflate bomb past the ratio", {"scenes/main.json=ok", "art/big.bin#4000000"}, defaults, "times the archive's size"},
      {"past the absolute cap", {"a.bin#3000", "b.bin#3000"}, with([](UnpackLimits& l) { l.maxBytes = 5000; }),
       "unpacked bytes"},
      {"too many entries", {"a=1", "b=2", "c/", "d=4"}, with([](UnpackLimits& l) { l.maxEntries = 3; }),
       "one entry more than the 3"},
      {"scene too large", {"scenes/main.json#3000"}, with([](UnpackLimits& l) { l.maxTextFileBytes = 2000; }),
       "the most a scene or text file may have"},
      {"text too large", {"notes/A.TXT#3000"}, with([](UnpackLimits& l) { l.maxTextFileBytes = 2000; }),
       "the most a scene or text file may have"},
      {"pictures may be larger than text", {"art/big.png#3000", "scenes/main.json#1000"},
       with([](UnpackLimits& l) { l.maxTextFileBytes = 2000; }), nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder temp;
    const auto zip = MakeZip(temp / "bundle.zip", row.entries);
    const fs::path out = temp / "out";
    if (row.expected == nullptr) {
      EXPECT_NO_THROW(BundleUnpacker::Unpack(zip.path, out, row.limits));
      // The checks below are for refused archives only.
      continue;
    }
    try {
      BundleUnpacker::Unpack(zip.path, out, row.limits);
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(row.expected), std::string::npos) << e.what();
    }
    std::uintmax_t written = 0;
    // The iterator throws if the folder is missing, so the unpack folder has to exist even after a
    // refusal.
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
      if (entry.is_regular_file()) written += entry.file_size();
    }
    // The smaller of two caps applies: one that depends on the archive's size and one that is
    // absolute. What was written before the refusal must already respect both.
    EXPECT_LE(written, std::min<std::uint64_t>(row.limits.TotalFor(zip.size), row.limits.maxBytes));
  }
}

TEST(BundleUnpacker, StopsWhenCancelled) {
  TempFolder temp;
  const auto zip = MakeZip(temp / "bundle.zip", {"a.bin#100000"});
  // Set before the call, so the very first look at the flag must stop the work. It is const here:
  // the unpacker only reads it.
  const std::atomic<bool> cancel{true};
  try {
    BundleUnpacker::Unpack(zip.path, temp / "out", {}, &cancel);
    ADD_FAILURE() << "went on";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("cancelled"), std::string::npos) << e.what();
  }
  // Cancelling must come before the file is created, not after part of it is written.
  EXPECT_FALSE(fs::exists(temp / "out/a.bin"));
}

}  // namespace
}  // namespace engine
