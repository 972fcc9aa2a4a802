/*
 * Checks a store of string and int values kept in a JSON file that others may rewrite. Sets and
 * deletes change memory at once and stay pending until Save, which merges what is on disk and then
 * puts a complete new file in its place; ReloadIfChanged merges without writing. The tests take
 * that path through round trips, injected failures, damaged files, competing writers and threads.
 * They often open a second store on the same path, because only that shows what reached the disk.
 */
#include "tests/support/test_folder.h"
#include "engine/core/preference_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Step = PreferenceStore::SaveStep;

// Binary mode keeps the bytes exact, so a damaged file can be compared with what was written.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& path, const std::string& text) {
  // The unnamed stream is destroyed at the end of the statement, which closes the file before the
  // function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Temporary files of saves ("prefs.json.tmp-XXXXXX") left in `folder`.
int TempFiles(const fs::path& folder) {
  int count = 0;
  // rfind at position 0 can match only at the start, so this is a prefix test that adds 0 or 1.
  // "prefs.json.corrupt" is not counted.
  for (const auto& entry : fs::directory_iterator(folder)) count += entry.path().filename().string().rfind("prefs.json.tmp", 0) == 0;
  return count;
}

// A fresh folder per test, removed afterwards; holds the store file "prefs.json".
class TempFolder : public test_support::TempFolder {
 public:
  TempFolder() : test_support::TempFolder("preference_store") {}

  // The suffix joins the file name itself: ".corrupt" gives "prefs.json.corrupt" in the same
  // folder.
  fs::path File(const std::string& suffix = "") const { return Path() / ("prefs.json" + suffix); }

  // How a careful host replaces the file: a new file renamed over the old one.
  void HostWrites(const std::string& json) const {
    // The new file lies in the same folder as the target, because rename works only within one
    // file system. A reader then sees the old file or the new one, not a half-written mix.
    Write(File(".host"), json);
    fs::rename(File(".host"), File());
  }
};

TEST(PreferenceStore, ValuesRoundTripAcrossInstances) {
  const TempFolder folder;
  {
    PreferenceStore store(folder.File());
    // A file that does not exist yet counts as an empty store, not as a load error.
    EXPECT_EQ(store.LoadError(), "");
    store.SetString("score_key", R"({"score":30})");
    store.SetInt("falseCount_key", -1);
    // Two-byte UTF-8, quotes and a line break must all survive the escaping in the JSON file.
    store.SetString("Language", "\xC3\xA9 \"quoted\"\n");
    store.SetString("templateType", "first");
    store.SetInt("templateType", 7);  // changes the kind
    store.SetString("gone", "x");
    store.DeleteKey("gone");
    EXPECT_EQ(store.Save(), "");
  }
  // The first store is gone by now, so these values can come only from the file.
  PreferenceStore store(folder.File());
  EXPECT_EQ(store.GetString("score_key"), R"({"score":30})");
  EXPECT_EQ(store.GetInt("falseCount_key"), -1);
  EXPECT_EQ(store.GetString("Language"), "\xC3\xA9 \"quoted\"\n");
  EXPECT_EQ(store.GetInt("templateType"), 7);
  EXPECT_EQ(store.GetString("templateType"), "");  // holds an int
  EXPECT_EQ(store.GetInt("score_key"), 0);          // holds a string
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetString("absent"), "");
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_FALSE(store.HasKey("absent"));
  EXPECT_EQ(TempFiles(folder.File().parent_path()), 0);
}

TEST(PreferenceStore, EmptyPathKeepsValuesInMemoryOnly) {
  PreferenceStore store;
  store.SetInt("a", 1);
  // With no path there is nothing to write, yet the empty error string still reports success.
  EXPECT_EQ(store.Save(), "");
  EXPECT_FALSE(store.ReloadIfChanged());
  EXPECT_EQ(store.GetInt("a"), 1);
}

TEST(PreferenceStore, FailedSaveLeavesPreviousContentsAndKeepsChangesPending) {
  const TempFolder folder;
  struct Row {
    const char* name;
    Step step;
    bool replaced;  // whether the new contents were already in place when the step failed
  };
  const Row rows[] = {
      {"create temp", Step::CreateTemp, false}, {"write temp (disk full)", Step::WriteTemp, false},
      {"sync temp", Step::SyncTemp, false},     {"read back", Step::ReadBack, false},
      {"replace", Step::ReplaceFile, false},
      {"sync folder", Step::SyncFolder, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row starts from a file that holds "old", whatever the previous row left behind.
    fs::remove(folder.File());
    {
      PreferenceStore old(folder.File());
      old.SetString("k", "old");
      ASSERT_EQ(old.Save(), "");
    }
    PreferenceStore store(folder.File());
    store.SetString("k", "new");
    // Returning true makes that step of Save fail; the other steps run normally.
    store.InjectSaveFault([&](Step step) { return step == row.step; });
    EXPECT_NE(store.Save(), "");
    // Up to the replace step a failure leaves "old" on disk. At the folder sync the new file is
    // already in place, so "new" is read although Save reported an error.
    EXPECT_EQ(PreferenceStore(folder.File()).GetString("k"), row.replaced ? "new" : "old");
    EXPECT_EQ(TempFiles(folder.File().parent_path()), 0);

    store.InjectSaveFault(nullptr);
    // Works only if the failed save left the key pending; otherwise there would be nothing to
    // write and "old" would stay on disk.
    EXPECT_EQ(store.Save(), "");
    EXPECT_EQ(PreferenceStore(folder.File()).GetString("k"), "new");
  }
}

TEST(PreferenceStore, CrashLeftoversAndUnwritableTempDoNotHarmTheStore) {
  const TempFolder folder;
  {
    PreferenceStore store(folder.File());
    store.SetInt("falseCount_key", 3);
    ASSERT_EQ(store.Save(), "");
  }
  Write(folder.File(".tmp-Ab12Cd"), R"({"falseCount_key": 9, "half)");  // a save that died mid-write
  PreferenceStore store(folder.File());
  EXPECT_EQ(store.LoadError(), "");
  // 3 comes from prefs.json; the 9 in the leftover temporary file must not be picked up.
  EXPECT_EQ(store.GetInt("falseCount_key"), 3);
  store.SetInt("falseCount_key", 4);
  EXPECT_EQ(store.Save(), "");
  EXPECT_EQ(PreferenceStore(folder.File()).GetInt("falseCount_key"), 4);

  // No temp file can be made in a folder that is not there (as in an unwritable one).
  PreferenceStore nowhere(folder.File().parent_path() / "missing" / "prefs.json");
  nowhere.SetInt("falseCount_key", 4);
  const std::string error = nowhere.Save();
  EXPECT_NE(error.find("prefs.json.tmp"), std::string::npos) << error;
}

TEST(PreferenceStore, TwoPlayersSavingIntoOneFolderKeepEachOthersKeys) {
  const TempFolder folder;
  constexpr int kRounds = 60;
  std::vector<std::thread> players;
  for (const char* player : {"a", "b"}) {
    players.emplace_back([&folder, player] {
      // Each thread has a store of its own, as two separate programs would. A save that wrote out
      // only its own values would drop the other player's keys, so reading, merging and replacing
      // must not interleave with the other's save. All 2 x 60 = 120 keys must be there at the end.
      PreferenceStore store(folder.File());
      for (int i = 0; i < kRounds; ++i) {
        store.SetInt(std::string(player) + std::to_string(i), i);
        EXPECT_EQ(store.Save(), "");
      }
    });
  }
  for (auto& player : players) player.join();
  const PreferenceStore reopened(folder.File());
  ASSERT_EQ(reopened.LoadError(), "");
  for (const char* player : {"a", "b"}) {
    for (int i = 0; i < kRounds; ++i) EXPECT_TRUE(reopened.HasKey(std::string(player) + std::to_string(i))) << player << i;
  }
  EXPECT_EQ(TempFiles(folder.File().parent_path()), 0);
}

TEST(PreferenceStore, RefusesASetThatWouldMakeTheFileTooLargeToLoad) {
  const TempFolder folder;
  PreferenceStore store(folder.File());
  constexpr std::int64_t kLimit = 1000;  // 16 MiB in use; the rule is the same
  store.SetFileLimit(kLimit);
  std::vector<std::string> refusals;
  // A refused set is reported here and leaves the key as it was. The two reports expected below
  // are for "c" and "quote".
  store.SetErrorHandler([&](const std::string& message) { refusals.push_back(message); });
  const std::string large(400, 'x');
  store.SetString("kept", "yes");
  store.SetString("a", large);
  store.SetString("b", large);
  store.SetString("c", large);  // past 1000 bytes in all: refused
  // The check must count the new value in place of the old one: 404 + 400 bytes plus keys fits
  // into 1000, while 400 + 400 + 404 would not.
  store.SetString("a", large + "more");  // replaces a value, so it fits
  store.SetString("quote", std::string(300, '"'));  // each '"' is written as two bytes
  EXPECT_EQ(refusals.size(), 2u);
  for (const auto& message : refusals) EXPECT_NE(message.find("more than the 1000 it can load"), std::string::npos) << message;
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_FALSE(store.HasKey("quote"));
  ASSERT_EQ(store.Save(), "");
  EXPECT_LE(static_cast<std::int64_t>(fs::file_size(folder.File())), kLimit);

  const PreferenceStore reopened(folder.File());
  EXPECT_EQ(reopened.LoadError(), "");
  EXPECT_EQ(reopened.GetString("kept"), "yes");
  EXPECT_EQ(reopened.GetString("a"), large + "more");
  EXPECT_EQ(reopened.GetString("b"), large);
}

TEST(PreferenceStore, CorruptFileStartsEmptyAndIsSetAsideBeforeTheNextSave) {
  const TempFolder folder;
  // Each row breaks a different rule: an empty file, text cut short, a top level that is not an
  // object, a fraction, a number one above the largest 32-bit int, a boolean, and a byte that is
  // not valid UTF-8.
  const std::string rows[] = {
      "", "{\"a\": ", "[1, 2]", R"({"a": 1.5})", R"({"a": 2147483648})", R"({"a": true})", "{\"a\": \"\xFF\"}",
  };
  for (const auto& content : rows) {
    SCOPED_TRACE(content);
    // Removes what the previous row set aside, so the file compared below must come from this
    // row's Save.
    fs::remove(folder.File(".corrupt"));
    Write(folder.File(), content);
    PreferenceStore store(folder.File());
    EXPECT_NE(store.LoadError().find("prefs.json"), std::string::npos) << store.LoadError();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.ReloadIfChanged());  // the same bad file is not read again

    store.SetInt("b", 2);
    EXPECT_EQ(store.Save(), "");
    EXPECT_EQ(Read(folder.File(".corrupt")), content);
    PreferenceStore reopened(folder.File());
    EXPECT_EQ(reopened.LoadError(), "");
    EXPECT_EQ(reopened.GetInt("b"), 2);
  }
}

TEST(PreferenceStore, ReloadMergesHostWritesWithUnsavedLocalChanges) {
  const TempFolder folder;
  folder.HostWrites(R"({"Language": "en", "falseCount_key": 2})");
  PreferenceStore store(folder.File());
  // The file is still the one the constructor read, so there is nothing to merge.
  EXPECT_FALSE(store.ReloadIfChanged());

  store.SetString("score_key", R"({"score":30})");  // unsaved local write
  store.SetInt("falseCount_key", 5);                 // also written by the host below
  folder.HostWrites(R"({"Language": "fr", "falseCount_key": 9, "GameStatus": "paused"})");
  // The merge goes key by key. "fr" and "paused" come from the host; score_key stays although the
  // host's file lacks it, and falseCount_key stays 5 against the host's 9, because both are
  // unsaved local changes.
  EXPECT_TRUE(store.ReloadIfChanged());
  EXPECT_FALSE(store.ReloadIfChanged());
  EXPECT_EQ(store.GetString("GameStatus"), "paused");
  EXPECT_EQ(store.GetString("Language"), "fr");
  EXPECT_EQ(store.GetString("score_key"), R"({"score":30})");
  EXPECT_EQ(store.GetInt("falseCount_key"), 5);

  // Forwarded and deleted here, but the host posts a new status before the save: the new one stays.
  store.DeleteKey("GameStatus");
  // A pending delete applies to the value it removed. Here "paused" has become "resumed", so the
  // key comes back; in the next round the value is still "resumed" and the delete holds.
  folder.HostWrites(R"({"Language": "fr", "falseCount_key": 9, "GameStatus": "resumed"})");
  EXPECT_TRUE(store.ReloadIfChanged());
  EXPECT_EQ(store.GetString("GameStatus"), "resumed");

  // A delete of a value the host did not touch holds; Save() itself picks up a host write first.
  store.DeleteKey("GameStatus");
  folder.HostWrites(R"({"Language": "de", "falseCount_key": 9, "GameStatus": "resumed"})");
  EXPECT_EQ(store.Save(), "");
  PreferenceStore reopened(folder.File());
  EXPECT_FALSE(reopened.HasKey("GameStatus"));
  EXPECT_EQ(reopened.GetString("Language"), "de");
  EXPECT_EQ(reopened.GetString("score_key"), R"({"score":30})");
  EXPECT_EQ(reopened.GetInt("falseCount_key"), 5);

  // Saved keys are no longer local changes: the host's later value wins, a removed file empties the store.
  folder.HostWrites(R"({"falseCount_key": 1})");
  EXPECT_TRUE(store.ReloadIfChanged());
  EXPECT_EQ(store.GetInt("falseCount_key"), 1);
  // This key outlived an earlier reload while it was unsaved. Now that it is saved, its absence
  // from the host's file removes it.
  EXPECT_FALSE(store.HasKey("score_key"));
  // A half-written host file does not read as empty: the values stay and the error is reported.
  folder.HostWrites(R"({"falseCount_key": 2, "Lang)");
  // The file did change, but false means that no values were taken over; a caller has to ask
  // LoadError to tell this from an unchanged file.
  EXPECT_FALSE(store.ReloadIfChanged());
  EXPECT_NE(store.LoadError(), "");
  EXPECT_EQ(store.GetInt("falseCount_key"), 1);
  fs::remove(folder.File());
  EXPECT_TRUE(store.ReloadIfChanged());
  EXPECT_FALSE(store.HasKey("falseCount_key"));
  // A missing file is a valid empty state, so it also clears the error left by the half-written
  // one.
  EXPECT_EQ(store.LoadError(), "");
}

TEST(PreferenceStore, ConcurrentReadersWritersAndSavesStayConsistent) {
  const TempFolder folder;
  // All threads share this one store, so its own synchronisation is under test here, unlike in the
  // two-player test.
  PreferenceStore store(folder.File());
  constexpr int kWriters = 4;
  constexpr int kRounds = 200;
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w) {
    threads.emplace_back([&, w] {
      const std::string key = "writer" + std::to_string(w);
      for (int i = 1; i <= kRounds; ++i) {
        store.SetInt(key, i);
        store.SetString("shared", key + ":" + std::to_string(i));
        // Saves at rounds 50, 100, 150 and 200 overlap with sets from the other writers, which
        // must not be lost when a save completes.
        if (i % 50 == 0) {
          EXPECT_EQ(store.Save(), "");
        }
      }
    });
  }
  threads.emplace_back([&] {
    while (!stop.load()) {
      const std::string shared = store.GetString("shared");
      // Which writer came last is open, so the check accepts the value before any set or one that
      // begins with "writer".
      EXPECT_TRUE(shared.empty() || shared.rfind("writer", 0) == 0) << shared;
      static_cast<void>(store.GetInt("writer0"));
      static_cast<void>(store.HasKey("writer1"));
      // Runs while sets are still unsaved, so a merge that let older file values win would show in
      // the final counts.
      static_cast<void>(store.ReloadIfChanged());
    }
  });
  // Writers are joined first. The reader, last in the list, loops until stop is set, so joining it
  // before that would block forever.
  for (int w = 0; w < kWriters; ++w) threads[static_cast<std::size_t>(w)].join();
  stop.store(true);
  threads.back().join();

  ASSERT_EQ(store.Save(), "");
  PreferenceStore reopened(folder.File());
  for (int w = 0; w < kWriters; ++w) {
    // Each writer ends on 200; a smaller number means a lost update.
    EXPECT_EQ(reopened.GetInt("writer" + std::to_string(w)), kRounds);
  }
  EXPECT_EQ(reopened.GetString("shared"), store.GetString("shared"));
}

}  // namespace
}  // namespace engine
