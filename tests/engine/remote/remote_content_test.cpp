/*
 * Runs RemoteContent end to end against a local web server, a temporary cache folder and a test
 * world that is stepped by hand. The usual path is Start, Initialize, LoadCatalog,
 * DownloadDependencies and LoadScene. Each call returns a handle at once, and its completion runs
 * later, while the world is stepped. Start replaces the RemoteContent object but leaves the cache
 * folder alone, which is how tests imitate a restart of the program. Besides the good path, the
 * tests cover failed transfers, offline starts, folder bundles, misuse and closing in the middle
 * of a download.
 */
#include "engine/remote/remote_content.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/remote/catalog.h"
#include "engine/remote/sha256.h"

#include "tests/engine/core/probe.h"
#include "tests/engine/remote/remote_fixtures.h"

namespace engine {
namespace {

using nlohmann::json;
using testing::ArchiveFile;
using testing::ContentServer;
using testing::MakeZip;
using testing::PumpUntil;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;
namespace fs = std::filesystem;

const std::string kEntryKey = "games/build/lesson7/main.unity";

// Takes size and digest from `file` without looking at the location, so a test can announce values
// that do not match what the location delivers.
json BundleEntry(const std::string& name, const std::string& location, const ArchiveFile& file) {
  return {{"name", name}, {"location", location}, {"size", file.size}, {"sha256", file.sha256}};
}

// A catalog with the entry key (scene "scenes/main.json" in `bundle`, needing `dependencies`)
// after a non-string key.
json SceneCatalog(json bundles, const std::string& bundle = "lesson7", json dependencies = json::array()) {
  // Key 7 names no scene, which the misuse test relies on, and it stands first so that the order
  // of the keys can be checked.
  return {{"version", 1},
          {"bundles", std::move(bundles)},
          {"keys",
           {{{"key", 7}, {"bundle", bundle}},
            {{"key", kEntryKey}, {"bundle", bundle}, {"scene", "scenes/main.json"}, {"dependencies", std::move(dependencies)}}}}};
}

// Builds a scene named after the text of the scene file; remembers what it was asked for.
struct FakeLoader {
  std::vector<std::pair<fs::path, std::string>> calls;
  // The returned function keeps a pointer to this object, so the FakeLoader must outlive every
  // RemoteContent that was given it.
  SceneLoader Function() {
    return [this](const fs::path& folder, const std::string& scenePath, std::string& error) -> std::unique_ptr<Scene> {
      calls.emplace_back(folder, scenePath);
      const std::string text = ReadText(folder / scenePath);
      // A scene file with just this text makes the loader fail in the regular way, with null and a
      // reason. The throwing way is tested with a loader of its own.
      if (text == "broken") {
        error = "broken scene file";
        return nullptr;
      }
      // Naming the scene after the file's text lets a test tell from the active scene's name which
      // version of a bundle was really loaded.
      auto scene = std::make_unique<Scene>(text);
      scene->CreateObject("GameManager");
      return scene;
    };
  }
};

class RemoteContentTest : public ::testing::Test {
 protected:
  RemoteContentTest() {
    fs::create_directories(site);
    server = std::make_unique<ContentServer>(site);
    // Kept as a string because one test shuts the server down and still calls Start, which needs
    // the root.
    bundleRoot = server->Url("/files");
  }

  RemoteContent& Start(RemoteContentOptions options = {}) {
    // A loader set by the test is kept; otherwise the recording FakeLoader is put in.
    if (!options.sceneLoader) options.sceneLoader = loader.Function();
    // The old object must be gone before the new one is built. Assigning directly would construct
    // the new one first, and for a moment two objects would exist that may work on the same cache
    // folder.
    content.reset();
    content = std::make_unique<RemoteContent>(t.world, std::move(options));
    content->SetBundleRoot(bundleRoot);
    return *content;
  }

  // Initialises and loads `catalogLocation`; both must succeed.
  void Open(const std::string& catalogLocation) {
    // The handle is dropped without waiting, because the catalog request may be made while
    // initialisation still runs. If initialisation fails, the catalog operation fails too and
    // carries the reason.
    content->Initialize(cache);
    ContentHandle catalog = content->LoadCatalog(catalogLocation);
    // A failed ASSERT leaves Open but not the test that called it, so the test goes on and later
    // checks may fail as a consequence.
    ASSERT_TRUE(Finish(catalog)) << catalog.Error();
  }

  // Steps the world until the operation is done and its completions have run.
  bool Finish(const ContentHandle& handle) {
    bool completed = false;
    // Waits for a completion of its own and not for IsDone, which can turn true before completions
    // have run. This also works on an operation that has already ended, since a completion added
    // late runs at the next frame.
    handle.OnCompleted([&](const ContentHandle&) { completed = true; });
    EXPECT_TRUE(PumpUntil(t.world, [&] { return completed; }));
    return handle.Succeeded();
  }

  bool LogMentions(const std::string& text) const {
    // The log belongs to the fixture's world and keeps growing across Start calls. A test that
    // wants to know about later messages alone has to clear it first.
    for (const auto& line : t.log) {
      if (line.message.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Everything in the cache folder that is a file or link, relative to it.
  std::vector<std::string> CacheFiles() const {
    std::vector<std::string> found;
    // The iterator would throw on a missing folder, so a cache that was never created counts as
    // empty.
    if (!fs::exists(cache)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(cache)) {
      // Generic form uses forward slashes, which the tests depend on when they compare prefixes
      // such as "tmp/" and "catalogs/".
      if (!entry.is_directory()) found.push_back(entry.path().lexically_relative(cache).generic_string());
    }
    return found;
  }

  // The order of these members matters. The two paths are built from `temp`, so it has to come
  // first, and it is destroyed last, after everything that works inside it.
  TempFolder temp;
  const fs::path site = temp / "site";
  const fs::path cache = temp / "cache";
  std::unique_ptr<ContentServer> server;
  std::string bundleRoot;
  testing::TestWorld t;
  FakeLoader loader;
  // Declared last so that it is destroyed first, while the world, the loader and the server it
  // works with still exist.
  std::unique_ptr<RemoteContent> content;
};

TEST_F(RemoteContentTest, LoadsCatalogDownloadsAndLoadsSceneWithCompletionsBetweenFrames) {
  const ArchiveFile lesson = MakeZip(site / "lesson7.zip", {"scenes/main.json=Lesson7", "art/a.txt=aaa"});
  const ArchiveFile ui = MakeZip(site / "ui.zip", {"ui.txt=ui"});
  // The two bundles use different kinds of location: one goes through the bundle root, the other
  // is relative to the catalog's URL. Both lead to the same server folder.
  WriteText(site / "catalog.json",
            SceneCatalog({BundleEntry("lesson7", "{BundleRoot}/lesson7.zip", lesson), BundleEntry("ui", "ui.zip", ui)},
                         "lesson7", {"ui"})
                .dump());
  Start();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> journal;
  // Makes a completion that writes its name and result into the journal, so order, count and
  // outcome can be read from one list. It also checks that completions run on the thread that
  // steps the world.
  auto record = [&](const char* what) {
    return [&journal, what, mainThread](const ContentHandle& handle) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread) << what;
      journal.push_back(std::string(what) + (handle.Succeeded() ? " ok" : " failed: " + handle.Error()));
    };
  };

  // The catalog is asked for while the initialisation may still run, as the launcher does.
  content->Initialize(cache, record("init"));
  ContentHandle catalog = content->LoadCatalog(server->Url("/files/catalog.json?token=s3cret"), record("catalog"));
  EXPECT_TRUE(journal.empty()) << "completions never run inside the call";
  ASSERT_TRUE(PumpUntil(t.world, [&] { return journal.size() == 2; }));
  // The order is part of the check: initialisation completes before the catalog, although both
  // were requested without waiting in between.
  EXPECT_EQ(journal, (std::vector<std::string>{"init ok", "catalog ok"}));
  EXPECT_EQ(content->Keys(), (std::vector<json>{7, kEntryKey}));
  EXPECT_FALSE(content->IsCatalogFromCache());
  EXPECT_EQ(catalog.Progress().downloadedBytes, fs::file_size(site / "catalog.json"));
  EXPECT_EQ(catalog.Progress().totalBytes, 0u) << "a catalog's size is not known ahead";

  ContentHandle download = content->DownloadDependencies(kEntryKey, record("download"));
  ASSERT_TRUE(PumpUntil(t.world, [&] { return journal.size() == 3; }));
  EXPECT_EQ(journal.back(), "download ok");
  // The total covers the key's own bundle and its dependency, not just the bundle that holds the
  // scene.
  EXPECT_EQ(download.Progress().totalBytes, lesson.size + ui.size);
  EXPECT_EQ(download.Progress().downloadedBytes, lesson.size + ui.size);
  const fs::path lessonFolder = content->CachedBundleFolder("lesson7");
  // A bundle is kept under its name and then its digest, so two versions of the same bundle get
  // different folders.
  EXPECT_EQ(lessonFolder, cache / "bundles/lesson7" / lesson.sha256);
  EXPECT_EQ(ReadText(lessonFolder / "art/a.txt"), "aaa");
  EXPECT_EQ(ReadText(content->CachedBundleFolder("ui") / "ui.txt"), "ui");

  ContentHandle scene = content->LoadScene(kEntryKey, record("scene"));
  ASSERT_TRUE(PumpUntil(t.world, [&] { return journal.size() == 4; }));
  EXPECT_EQ(journal.back(), "scene ok");
  EXPECT_EQ(t.world.ActiveScene().name, "Lesson7");
  EXPECT_TRUE(t.world.Find("GameManager"));
  ASSERT_EQ(loader.calls.size(), 1u);
  // The loader gets the folder of the unpacked bundle and, separately, the scene path exactly as
  // the catalog gives it.
  EXPECT_EQ(loader.calls[0].first, lessonFolder);
  EXPECT_EQ(loader.calls[0].second, "scenes/main.json");

  EXPECT_TRUE(LogMentions("remote: loading catalog " + server->Url("/files/catalog.json")));
  EXPECT_FALSE(LogMentions("s3cret")) << "the query string of the catalog URL never reaches the log";
  // rfind with position 0 can match only at the very start, so this asks whether the path begins
  // with "tmp/". Work files must be gone once the downloads have ended.
  for (const auto& file : CacheFiles()) EXPECT_EQ(file.rfind("tmp/", 0), std::string::npos) << file << " left in tmp/";
}

TEST_F(RemoteContentTest, DoneIsVisibleBeforeCompletionsRunAndReleasedHandlesStayQuiet) {
  const ArchiveFile lesson = MakeZip(site / "lesson7.zip", {"scenes/main.json=Lesson7"});
  WriteText(site / "catalog.json", SceneCatalog({BundleEntry("lesson7", "{BundleRoot}/lesson7.zip", lesson)}).dump());
  Start();
  Open(server->Url("/files/catalog.json"));

  int completions = 0;
  int copyCompletions = 0;
  ContentHandle download = content->DownloadDependencies(kEntryKey, [&](const ContentHandle&) { ++completions; });
  ContentHandle copy = download;
  // Copies of a handle refer to one operation, yet each registered completion runs, whichever copy
  // it was added through.
  copy.OnCompleted([&](const ContentHandle&) { ++copyCompletions; });
  EXPECT_TRUE(download.IsValid());

  // No frame runs here: what a watchdog routine sees in the frame in which the work ends.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!download.IsDone() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_TRUE(download.IsDone());
  EXPECT_EQ(download.Status(), ContentStatus::Succeeded);
  EXPECT_EQ(completions, 0);
  // The completion is posted just after the done flag is set, so it arrives within a frame or two.
  ASSERT_TRUE(PumpUntil(t.world, [&] { return completions == 1; }));
  // Checked without more stepping: by the time the first completion is seen, the one added through
  // the copy must have run too.
  EXPECT_EQ(copyCompletions, 1);

  // A released handle: invalid at once, its completion never runs, the work goes on.
  int sceneCompletions = 0;
  ContentHandle scene = content->LoadScene(kEntryKey, [&](const ContentHandle&) { ++sceneCompletions; });
  ContentHandle sceneCopy = scene;
  // Releasing one handle makes its copies invalid as well. An invalid handle reports IsDone as
  // false, so a loop that waits on IsDone alone would not end after a release.
  scene.Release();
  EXPECT_FALSE(sceneCopy.IsValid());
  EXPECT_FALSE(sceneCopy.IsDone());
  // The handle can no longer tell when the work has ended, so the test watches its effect, the
  // change of the active scene.
  ASSERT_TRUE(PumpUntil(t.world, [&] { return t.world.ActiveScene().name == "Lesson7"; }));
  // A few more frames give a completion that was wrongly kept the chance to run before the count
  // is checked.
  for (int i = 0; i < 3; ++i) t.world.Step();
  EXPECT_EQ(sceneCompletions, 0);

  int late = 0;
  download.OnCompleted([&](const ContentHandle& h) { late += h.Succeeded(); });
  EXPECT_EQ(late, 0) << "an ended operation still runs a new completion at the next frame, not inside the call";
  t.world.Step();
  EXPECT_EQ(late, 1);
  EXPECT_TRUE(download.IsValid()) << "handles are not released automatically";

  ContentHandle invalid;
  EXPECT_FALSE(invalid.IsValid());
  EXPECT_FALSE(invalid.IsDone());
}

TEST_F(RemoteContentTest, FailedDownloadsSayWhyAndLeaveNothingThatLooksGood) {
  const ArchiveFile good = MakeZip(site / "b.zip", {"scenes/main.json=B", "big.txt=" + std::string(60000, 'x')});
  // Lies outside the served folder, as it is needed just for a well-formed digest that belongs to
  // different content.
  const ArchiveFile other = MakeZip(temp / "other.zip", {"scenes/main.json=Other"});
  // The second entry climbs two levels out of the folder it is unpacked into. The checks at the
  // end of the loop look for it both inside the cache and directly in the temporary folder.
  const ArchiveFile unsafe = MakeZip(site / "unsafe.zip", {"scenes/main.json=B", "../../escaped.txt=x"});
  WriteText(site / "not-a-zip.zip", "plain text");
  // Size and digest are the true ones ("plain text" has 10 bytes), so the transfer passes its
  // checks and the failure has to come from opening the archive.
  const ArchiveFile notZip{site / "not-a-zip.zip", 10, Sha256::Of("plain text")};
  // Nothing listens on this port, so the connection itself is refused and no HTTP status exists to
  // report.
  const std::string refused = "http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/b.zip";

  struct Row {
    const char* name;
    std::string location;
    ArchiveFile announced;  // size and hash the catalog gives
    FetchLimits limits;
    std::string expected;
    // Comes last with a default, so most rows can leave the install limits out.
    InstallLimits install = {};
  };
  FetchLimits stall;
  stall.stallTimeout = 0.3;
  FetchLimits overall;
  // Takes the stall limit out of play. The server stalls in this row too, and the message must
  // come from the limit on the whole request.
  overall.stallTimeout = 0;
  overall.requestTimeout = 0.3;
  FetchLimits rate;  // the trickling servers below send about 5 bytes a second
  // Far longer than the gaps in a trickle of 5 bytes a second, so the stall limit does not fire.
  // The rate check has to end the transfer: 5 bytes a second against the required 100, judged over
  // half a second.
  rate.stallTimeout = 5;
  rate.minBytesPerSecond = 100;
  rate.rateWindow = 0.5;
  // Announced with its true size and digest, so the download itself is fine and the refusal comes
  // from the size of the unpacked content compared with the archive.
  const ArchiveFile bomb = MakeZip(site / "bomb.zip", {"scenes/main.json=B", "art/big.bin#4000000"});
  InstallLimits small;
  // One byte less than the bundle needs, which tests the limit right at its edge.
  small.maxBundleBytes = good.size - 1;
  InstallLimits fullDisk;
  // Demands 2 to the power of 62 free bytes, far more than a real disk offers, so the check for
  // free space fails wherever the test runs.
  fullDisk.keepFreeBytes = std::uint64_t{1} << 62;
  ArchiveFile longer = good;
  // The catalog now promises 10 bytes more than the server sends, so the transfer ends too early.
  // The variant below promises 10 fewer, and the transfer runs over.
  longer.size += 10;
  ArchiveFile shorter = good;
  shorter.size -= 10;
  ArchiveFile wrongHash = good;
  wrongHash.sha256 = other.sha256;
  // Messages are matched by fragment because some contain ports or sizes that change between runs.
  // In the rows with local locations, the reason must be the catalog's origin, even for
  // missing.zip, which does not exist.
  const std::vector<Row> rows = {
      {"not found", server->Url("/status/404"), good, {}, "HTTP 404 from " + server->Url("/status/404")},
      {"server error", server->Url("/status/500"), good, {}, "HTTP 500"},
      {"connection closed early", server->Url("/truncate/b.zip"), good, {}, "cannot download"},
      {"shorter than the catalog says", server->Url("/files/b.zip"), longer, {}, "truncated: got"},
      {"longer than the catalog says", server->Url("/files/b.zip"), shorter, {}, "more data than the catalog's size"},
      {"hash mismatch", server->Url("/files/b.zip"), wrongHash, {}, "SHA-256 mismatch"},
      {"stalled server", server->Url("/stall/b.zip"), good, stall, "no data from"},
      {"request time limit", server->Url("/stall/b.zip"), good, overall, "took longer than 0.3 s"},
      {"refused connection", refused, good, {}, "cannot download http://127.0.0.1:"},
      {"body trickles in", server->Url("/trickle/b.zip"), good, rate, "slower than 100 bytes/s for 0.5 s"},
      {"headers trickle in", server->Url("/dribble/b.zip"), good, rate, "slower than 100 bytes/s"},
      {"size above the limit", server->Url("/files/b.zip"), good, {}, "above the limit of", small},
      {"no room on the disk", server->Url("/files/b.zip"), good, {}, "bytes free", fullDisk},
      {"unpacks past the ratio", server->Url("/files/bomb.zip"), bomb, {}, "times the archive's size"},
      {"local path from a remote catalog", (temp / "missing.zip").string(), good, {}, "the catalog came over HTTP"},
      {"system file from a remote catalog", "/etc/passwd", good, {}, "the catalog came over HTTP"},
      {"file URL from a remote catalog", "file:///etc/passwd", good, {}, "the catalog came over HTTP"},
      {"device from a remote catalog", "/dev/zero", good, {}, "the catalog came over HTTP"},
      {"archive entry leaving the bundle", server->Url("/files/unsafe.zip"), unsafe, {}, "leaves the bundle folder"},
      {"not a zip archive", server->Url("/files/not-a-zip.zip"), notZip, {}, "not a readable zip archive"},
      {"unsupported scheme", "ftp://127.0.0.1/b.zip", good, {}, "unsupported scheme"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    RemoteContentOptions options;
    options.limits = row.limits;
    options.install = row.install;
    // Limits are options of the object, so each row needs a new one. The cache folder is shared by
    // the rows, which does no harm as long as none of them installs a bundle.
    Start(options);
    WriteText(site / "catalog.json", SceneCatalog({BundleEntry("b", row.location, row.announced)}, "b").dump());
    Open(server->Url("/files/catalog.json"));

    int completions = 0;
    ContentHandle download = content->DownloadDependencies(kEntryKey, [&](const ContentHandle& h) {
      completions += 1;
      EXPECT_EQ(h.Status(), ContentStatus::Failed);
    });
    EXPECT_FALSE(Finish(download));
    // Finish adds a second completion to the same operation. When that one has run, the earlier
    // one must have run too, and exactly once.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(download.Status(), ContentStatus::Failed);
    EXPECT_NE(download.Error().find("bundle 'b': "), std::string::npos) << download.Error();
    EXPECT_NE(download.Error().find(row.expected), std::string::npos) << download.Error();
    EXPECT_TRUE(content->CachedBundleFolder("b").empty());
    // The catalog was loaded successfully and may be kept, so files under catalogs/ are expected.
    // Anything else would be a remnant of the failed bundle.
    for (const auto& file : CacheFiles()) EXPECT_EQ(file.rfind("catalogs/", 0), 0u) << file << " left in the cache";
    EXPECT_FALSE(fs::exists(temp / "escaped.txt"));

    // Loading a scene does not start a download. It has to fail because the bundle is missing,
    // which also shows that the failed attempt was not recorded as installed.
    ContentHandle scene = content->LoadScene(kEntryKey);
    EXPECT_FALSE(Finish(scene));
    EXPECT_NE(scene.Error().find("is not in the cache"), std::string::npos) << scene.Error();
  }
}

TEST_F(RemoteContentTest, KeepsVerifiedBundlesAndFetchesOnlyNewVersions) {
  const ArchiveFile lesson = MakeZip(site / "lesson7.zip", {"scenes/main.json=Lesson7"});
  WriteText(site / "catalog.json", SceneCatalog({BundleEntry("lesson7", "{BundleRoot}/lesson7.zip", lesson)}).dump());
  Start();
  Open(server->Url("/files/catalog.json"));
  ASSERT_TRUE(Finish(content->DownloadDependencies(kEntryKey)));

  // The same bundle, now at a location that fails: found in the cache by its hash.
  WriteText(site / "catalog.json", SceneCatalog({BundleEntry("lesson7", server->Url("/status/404"), lesson)}).dump());
  // A new object on the same cache folder knows nothing of the first download, so what it finds
  // must come from the disk.
  Start();
  Open(server->Url("/files/catalog.json"));
  // Removes the messages of the first download, which would otherwise count in the check for
  // "fetching bundle" below.
  t.log.clear();
  ContentHandle again = content->DownloadDependencies(kEntryKey);
  EXPECT_TRUE(Finish(again)) << again.Error();
  // A bundle found in the cache counts with its full size, so progress reaches the total although
  // nothing was transferred.
  EXPECT_EQ(again.Progress().downloadedBytes, lesson.size);
  EXPECT_EQ(again.Progress().totalBytes, lesson.size);
  EXPECT_FALSE(LogMentions("fetching bundle"));
  EXPECT_TRUE(Finish(content->LoadScene(kEntryKey)));

  // A new version has another hash: it is fetched, never taken from the old copy.
  const ArchiveFile update = MakeZip(temp / "v2.zip", {"scenes/main.json=Lesson7 v2"});
  WriteText(site / "catalog.json", SceneCatalog({BundleEntry("lesson7", server->Url("/status/404"), update)}).dump());
  Start();
  Open(server->Url("/files/catalog.json"));
  ContentHandle fresh = content->DownloadDependencies(kEntryKey);
  EXPECT_FALSE(Finish(fresh));
  // The error is the proof wanted here. Had the old copy been accepted for the new digest, the
  // download would have succeeded without asking the server.
  EXPECT_NE(fresh.Error().find("HTTP 404"), std::string::npos) << fresh.Error();
}

TEST_F(RemoteContentTest, StartsWithoutNetworkFromTheKeptCatalog) {
  const ArchiveFile lesson = MakeZip(site / "lesson7.zip", {"scenes/main.json=Lesson7"});
  WriteText(site / "catalog.json", SceneCatalog({BundleEntry("lesson7", "lesson7.zip", lesson)}).dump());
  Start();
  Open(server->Url("/files/catalog.json?session=1"));
  ASSERT_TRUE(Finish(content->DownloadDependencies(kEntryKey)));

  // Both addresses have to be built now, because the server object that makes them is destroyed
  // two lines further down.
  const std::string catalogUrl = server->Url("/files/catalog.json?session=2");
  const std::string otherUrl = server->Url("/files/other.json");
  server.reset();  // no network from here on

  Start();
  content->Initialize(cache);
  // The kept catalog was fetched with session=1 and is requested with session=2. It is still
  // found, as the query string is not part of a location's identity.
  ContentHandle catalog = content->LoadCatalog(catalogUrl);
  ASSERT_TRUE(Finish(catalog)) << catalog.Error();
  EXPECT_TRUE(content->IsCatalogFromCache());
  EXPECT_EQ(content->Keys(), (std::vector<json>{7, kEntryKey}));
  EXPECT_TRUE(LogMentions("using the catalog kept in the cache"));
  // Succeeds without a server because the bundle's digest is already in the cache; the location in
  // the catalog is not needed.
  EXPECT_TRUE(Finish(content->DownloadDependencies(kEntryKey)));
  EXPECT_TRUE(Finish(content->LoadScene(kEntryKey)));
  EXPECT_EQ(t.world.ActiveScene().name, "Lesson7");

  Start();
  content->Initialize(cache);
  ContentHandle never = content->LoadCatalog(otherUrl);
  EXPECT_FALSE(Finish(never)) << "no catalog was ever kept for this location";
  EXPECT_NE(never.Error().find("cannot download " + otherUrl), std::string::npos) << never.Error();

  // A local catalog: one that is read but broken is an error, not a reason to fall back.
  const fs::path local = temp / "local/catalog.json";
  WriteText(local, SceneCatalog({BundleEntry("lesson7", (site / "lesson7.zip").string(), lesson)}).dump());
  Start();
  // This successful load puts a copy of the local catalog into the cache, which the steps below
  // fall back on.
  Open(local.string());
  WriteText(local, "{ \"version\": 1, ");
  Start();
  content->Initialize(cache);
  ContentHandle broken = content->LoadCatalog(local.string());
  EXPECT_FALSE(Finish(broken));
  EXPECT_NE(broken.Error().find("catalog " + local.string() + ": not valid JSON"), std::string::npos) << broken.Error();
  // Now the file is missing instead of broken, and that is a case for the kept copy.
  fs::remove(local);
  Start();
  content->Initialize(cache);
  // Also shows that the broken text read before did not replace the good copy in the cache.
  EXPECT_TRUE(Finish(content->LoadCatalog(local.string())));
  EXPECT_TRUE(content->IsCatalogFromCache());

  RemoteContentOptions noFallback;
  noFallback.useLastGoodCatalog = false;
  Start(noFallback);
  content->Initialize(cache);
  // Same missing file and same cache as in the step before; the option alone turns the result into
  // a failure.
  EXPECT_FALSE(Finish(content->LoadCatalog(local.string())));
}

TEST_F(RemoteContentTest, FolderBundlesAreCopiedAndCheckedLikeArchives) {
  const fs::path folder = site / "lesson folder";
  WriteText(folder / "scenes/main.json", "Folder lesson");
  WriteText(folder / "art/logo.txt", "logo");
  // The space tests the digest listing as well: the command splits names at line ends only, so
  // this stays one file. In byte order it sorts before art/logo.txt, because a space is smaller
  // than 'r'.
  WriteText(folder / "a b.txt", "space");
  // The digest as the catalog format documents it, made with standard tools.
  const std::string digest = testing::RunCommand(
      {"sh", "-c", "cd \"$1\" && find . -type f -printf '%P\\n' | LC_ALL=C sort | xargs -d '\\n' sha256sum | sha256sum", "sh",
       folder.string()}).substr(0, 64);
  // The size of a folder bundle is the sum of its files: "Folder lesson" has 13 bytes, "logo" 4
  // and "space" 5, together 22.
  const ArchiveFile asFolder{folder, 13 + 4 + 5, digest};
  ArchiveFile wrongDigest = asFolder;
  wrongDigest.sha256 = std::string(64, '0');
  const fs::path linked = site / "linked";
  WriteText(linked / "scenes/main.json", "Linked");
  // The link is the reason for refusal, so the row for this folder can use a made-up digest: the
  // expected message is about the link and not about a mismatch.
  fs::create_symlink("/etc/passwd", linked / "passwd");

  struct Row {
    const char* name;
    std::string location;
    ArchiveFile announced;
    std::string expected;  // empty: succeeds
  };
  // In the first row the placeholder is replaced inside a file URL, and %20 is then decoded, which
  // leads to the folder "lesson folder" in the site folder.
  const std::vector<Row> rows = {
      {"file URL with the root placeholder", "file://{BundleRoot}/lesson%20folder", asFolder, ""},
      {"wrong digest", (site / "lesson folder").string(), wrongDigest, "SHA-256 mismatch"},
      {"folder holding a link", linked.string(), {linked, 6, std::string(64, '1')}, "holds a link, 'passwd'"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Start();
    // Replaces the HTTP root that Start has just set. The catalog is opened by path for a related
    // reason: local folders are refused when the catalog came over HTTP.
    content->SetBundleRoot(site.string());
    WriteText(temp / "catalog.json", SceneCatalog({BundleEntry("lesson", row.location, row.announced)}, "lesson").dump());
    Open((temp / "catalog.json").string());
    ContentHandle download = content->DownloadDependencies(kEntryKey);
    if (!row.expected.empty()) {
      EXPECT_FALSE(Finish(download));
      EXPECT_NE(download.Error().find(row.expected), std::string::npos) << download.Error();
      // The first row has already installed a good copy under the same bundle name. The result
      // must still be empty, because the lookup goes by the digest in the current catalog as well
      // as by name.
      EXPECT_TRUE(content->CachedBundleFolder("lesson").empty());
      continue;
    }
    ASSERT_TRUE(Finish(download)) << download.Error();
    // Progress counts the bytes of the copied files, so it ends at the same 22 the catalog
    // announced.
    EXPECT_EQ(download.Progress().downloadedBytes, 22u);
    EXPECT_EQ(ReadText(content->CachedBundleFolder("lesson") / "a b.txt"), "space");
    EXPECT_TRUE(Finish(content->LoadScene(kEntryKey)));
    EXPECT_EQ(t.world.ActiveScene().name, "Folder lesson");
  }
}

TEST_F(RemoteContentTest, ReportsMisuseAndMissingPiecesAsFailuresWithReasons) {
  // Takes the handle by value, so the result of a call can be passed straight in and stays alive
  // while the world is stepped.
  auto fails = [&](ContentHandle handle, const std::string& expected) {
    EXPECT_FALSE(Finish(handle));
    EXPECT_NE(handle.Error().find(expected), std::string::npos) << handle.Error();
  };
  Start();
  fails(content->DownloadDependencies(kEntryKey), "remote content is not initialised");
  WriteText(temp / "plain-file", "x");
  // A folder cannot be created below a regular file, which makes initialisation fail the same way
  // on each run.
  fails(content->Initialize(temp / "plain-file/cache"), "cannot create folder");
  // An operation requested after a failed initialisation repeats the original cause, so the reader
  // of the error need not look for the first failure.
  fails(content->LoadCatalog(server->Url("/files/catalog.json")), "remote content is not initialised: cache: cannot create folder");

  const ArchiveFile lesson = MakeZip(site / "lesson7.zip", {"scenes/main.json=broken"});
  WriteText(site / "catalog.json", SceneCatalog({BundleEntry("lesson7", "{BundleRoot}/lesson7.zip", lesson)}).dump());
  // Starts over with a new object, as the one above is left with its failed initialisation.
  Start();
  content->Initialize(cache);
  fails(content->DownloadDependencies(kEntryKey), "no catalog is loaded");
  ASSERT_TRUE(Finish(content->LoadCatalog(server->Url("/files/catalog.json"))));
  fails(content->DownloadDependencies("games/build/other/main.unity"), "the catalog has no key \"games/build/other/main.unity\"");
  fails(content->LoadScene(kEntryKey), "bundle 'lesson7' of key \"" + kEntryKey + "\" is not in the cache");
  ASSERT_TRUE(Finish(content->DownloadDependencies(kEntryKey)));
  // The bundle of key 7 is in the cache by now, so the missing scene entry is the only thing left
  // to fail on.
  fails(content->LoadScene(7), "key 7 names no scene");
  const std::string before = t.world.ActiveScene().name;
  fails(content->LoadScene(kEntryKey), "scene 'scenes/main.json' cannot be loaded: broken scene file");
  // A scene that cannot be built must leave the current one active, so the old scene may not be
  // given up before the new one exists.
  EXPECT_EQ(t.world.ActiveScene().name, before);

  RemoteContentOptions throwing;
  // Throws where the fake loader would return null. The exception has to end as a failed operation
  // with its text in the error, and must not escape through the step of the world.
  throwing.sceneLoader = [](const fs::path&, const std::string&, std::string&) -> std::unique_ptr<Scene> {
    throw std::runtime_error("field 'speed' has the wrong type");
  };
  Start(throwing);
  Open(server->Url("/files/catalog.json"));
  // No download is needed here: the bundle is still in the cache from the steps above and is found
  // by its digest.
  fails(content->LoadScene(kEntryKey), "cannot be loaded: field 'speed' has the wrong type");
}

TEST_F(RemoteContentTest, LocalCatalogsMayNameLocalBundlesButOnlyRegularFiles) {
  const ArchiveFile lesson = MakeZip(temp / "lesson7.zip", {"scenes/main.json=Lesson7"});
  const fs::path fifo = temp / "fifo.zip";
  // Opening a FIFO for reading normally blocks until something opens it for writing, so the kind
  // of file has to be checked before it is read.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  struct Row {
    const char* name;
    std::string location;
    const char* expected;  // null: installs
  };
  const std::vector<Row> rows = {
      {"local file", lesson.path.string(), nullptr},
      {"file URL", "file://" + lesson.path.string(), nullptr},
      {"FIFO", fifo.string(), "is neither a file nor a folder"},
      {"character device", "/dev/zero", "is neither a file nor a folder"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Start();
    // All rows announce the same digest. With the copy from the first row still in the cache, the
    // later ones would succeed without touching their location. Start has already destroyed the
    // previous object, so nothing is using the folder.
    fs::remove_all(cache);
    WriteText(temp / "catalog.json", SceneCatalog({BundleEntry("lesson7", row.location, lesson)}).dump());
    Open((temp / "catalog.json").string());
    ContentHandle download = content->DownloadDependencies(kEntryKey);
    // One comparison serves both outcomes: success is expected exactly where the row gives no
    // error text.
    EXPECT_EQ(Finish(download), row.expected == nullptr) << download.Error();
    if (row.expected != nullptr) {
      EXPECT_NE(download.Error().find(row.expected), std::string::npos) << download.Error();
    }
  }

  // A catalog location that is a FIFO fails at once instead of waiting for a writer.
  Start();
  content->Initialize(cache);
  ContentHandle catalog = content->LoadCatalog(fifo.string());
  EXPECT_FALSE(Finish(catalog));
  EXPECT_NE(catalog.Error().find("not a regular file"), std::string::npos) << catalog.Error();
}

TEST_F(RemoteContentTest, ClosingStopsAStalledDownloadAtOnce) {
  // The 5000 bytes of text leave the archive with more than the stalling server sends, provided it
  // stops early, so a partial transfer can be observed.
  const ArchiveFile lesson = MakeZip(site / "lesson7.zip", {"scenes/main.json=" + std::string(5000, 'x')});
  WriteText(site / "catalog.json", SceneCatalog({BundleEntry("lesson7", server->Url("/stall/lesson7.zip"), lesson)}).dump());
  Start();  // the default limits would wait 30 s for the stalled server
  Open(server->Url("/files/catalog.json"));
  int completions = 0;
  ContentHandle download = content->DownloadDependencies(kEntryKey, [&](const ContentHandle&) { ++completions; });
  // Requested while the download is still stuck, so it is waiting its turn when the object is
  // destroyed. Closing has to end both the running and the waiting operation.
  ContentHandle queued = content->LoadScene(kEntryKey, [&](const ContentHandle&) { ++completions; });
  // Waits for the first bytes, so that closing hits a transfer in progress and not one that has
  // yet to begin.
  ASSERT_TRUE(PumpUntil(t.world, [&] { return download.Progress().downloadedBytes > 0; }));
  EXPECT_LT(download.Progress().downloadedBytes, lesson.size);
  EXPECT_EQ(download.Progress().totalBytes, lesson.size);

  const auto start = std::chrono::steady_clock::now();
  // The destructor has to interrupt the blocked transfer. If it waited for the stall limit
  // instead, it would take up to 30 s, against the 500 ms allowed here.
  content.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  // Handles may outlive the object that made them. They then report a finished, failed operation,
  // so code that polls a handle does not wait forever.
  for (const ContentHandle* handle : {&download, &queued}) {
    EXPECT_TRUE(handle->IsDone());
    EXPECT_EQ(handle->Status(), ContentStatus::Failed);
    EXPECT_NE(handle->Error().find("cancelled"), std::string::npos) << handle->Error();
  }
  // Completions may refer to things that are gone by the time the content is closed, so none may
  // run afterwards, even though both operations now count as done.
  for (int i = 0; i < 3; ++i) t.world.Step();
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace engine
