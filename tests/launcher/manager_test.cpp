/*
 * Runs a whole player inside the test process and checks what it tells its host between start-up
 * and quit. Site writes a catalog and a scene file into a temporary folder; Player builds the
 * launcher scene around a Manager and steps the world. Control passes from the catalog through the
 * bundle to the loaded scene, where FakeGame ends the game, and the recording host keeps the calls
 * that the tests compare. A Site has to outlive its Player, and its catalog has to be written
 * before the first frame. Other tests use a server that gives no answer, or a bare Manager that
 * copies files.
 */
#include "launcher/manager.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/preference_store.h"
#include "engine/core/world.h"
#include "engine/remote/remote_content.h"
#include "engine/content/object_template.h"
#include "engine/remote/sha256.h"
#include "hosts/recorder/recording_host.h"
#include "framework/game_manager_component.h"
#include "framework/progression_bar.h"
#include "engine/ui/slider.h"
#include "engine/ui/canvas.h"
#include "launcher/android_buttons_builder.h"
#include "launcher/content_services.h"
#include "launcher/ui_camera.h"
#include "launcher/file_copy.h"
#include "tests/support/test_folder.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// Stands in for a template: records its type, initialises the base, answers wrong once and ends
// the game a few frames after it starts.
class FakeGame : public framework::GameManager::GameManagerComponent {
 public:
  int framesLeft = 3;

 protected:
  void OnStart() override {
    GetGameTemplateRecorder().SetTemplateType("dragdrop_bucket");
    InitializeGameManager();
  }
  void OnFrame() override {
    // Starting from 3, the count reaches 0 on the third frame and the game ends there. Later
    // frames make it negative, which is not 0 either, so the wrong answer and the game over happen
    // once.
    if (--framesLeft != 0) return;
    AddFalseCount();
    GameOver();
  }
};

// Creates the parent folders first, since opening a stream does not create them. Binary mode keeps
// the bytes as given, so sizes and hashes computed from the text match the file. The temporary
// stream closes at the end of its statement, so the file is complete on return.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

struct Site {
  // Declared before root, because members are initialised in declaration order and root takes its
  // value from temp.
  test_support::TempFolder temp{"launcher"};
  fs::path root = temp.Path();
  explicit Site(const std::string& sceneName = "Lesson") {
    Write(root / "lesson" / "scenes" / "main.json", sceneName);
    // Kept equal to the file's content: WriteCatalog computes the bundle's size and hash from this
    // string and does not read the file again.
    sceneText = sceneName;
  }
  std::string sceneText;

  // A catalog whose entry point is a bundle at `location`.
  void WriteRemoteCatalog(const std::string& location) const {
    // The size and hash are plain fillers. The test that uses this catalog points it at a server
    // that sends nothing, so no downloaded bytes exist to compare them with.
    Write(root / "catalog.json",
          R"({"version":1,"keys":[{"key":"games/build/lesson7/main.unity","bundle":"lesson","scene":"scenes/main.json"}],)"
          R"("bundles":[{"name":"lesson","location":")" + location + R"(","size":6,"sha256":")" + std::string(64, 'a') +
              R"("}]})");
  }

  // A catalog whose entry point lives in the folder bundle "lesson"; `sha` may be spoilt.
  void WriteCatalog(const std::string& key, bool goodHash = true) const {
    // The bundle is a folder, so its hash is taken over a listing: one line per file with the
    // file's hash, two spaces, the relative path and a newline. Here the listing has one line. A
    // second file in the folder would need its own line, or the bundle would be rejected as a
    // mismatch.
    const std::string fileSha = engine::Sha256::Of(sceneText);
    const std::string folderSha = engine::Sha256::Of(fileSha + "  scenes/main.json\n");
    // The numeric key 42 comes first on purpose: the search for the entry point has to pass over a
    // key that is not a string. With goodHash false, the bundle's hash becomes 64 zeros, which
    // does not match the folder, and the download step fails.
    Write(root / "catalog.json",
          R"({"version":1,"keys":[{"key":42,"bundle":"lesson"},{"key":")" + key +
              R"(","bundle":"lesson","scene":"scenes/main.json"}],"bundles":[{"name":"lesson","location":"{BundleRoot}/lesson","size":)" + std::to_string(sceneText.size()) + R"(,"sha256":")" +
              (goodHash ? folderSha : std::string(64, '0')) + R"("}]})");
  }
};

struct Player {
  // The host is built before the world, following the order of the members, and is attached before
  // the launcher scene is loaded, so that calls made during start-up are recorded.
  explicit Player(engine::RuntimePlatform platform, const Site& site, hosts::HostParameters extras = {})
      : host(std::make_shared<hosts::RecordingHost>(WithDefaults(std::move(extras), site))), world(Options(platform)) {
    world.SetHost(host);
    engine::RemoteContentOptions options;
    // Builds the scene in code from a single line of text, so the tests need no real scene data.
    // Both returns have to be the same unique_ptr type, because the lambda's return type is
    // deduced from them; that is why the failure path spells out an empty unique_ptr instead of
    // returning nullptr.
    options.sceneLoader = [](const fs::path& folder, const std::string& scenePath, std::string& error) {
      std::ifstream in(folder / scenePath);
      std::string name;
      // An empty or unreadable file gives no first line. The loader then fills in error and
      // returns a null scene.
      if (!std::getline(in, name)) {
        error = "unreadable scene";
        return std::unique_ptr<engine::Scene>();
      }
      // The scene file's first line names the scene; "NoManager" and "EndQuiz" change its content.
      auto scene = std::make_unique<engine::Scene>(name);
      scene->CreateObject("Stage").AddChild(std::make_unique<engine::SceneObject>("Stage1"));
      // The "NoManager" scene gets no Game object at all, which lets a test see what happens when
      // a loaded scene has no game manager.
      if (name != "NoManager") {
        engine::SceneObject& game = scene->CreateObject("Game");
        game.AddChild(std::make_unique<engine::SceneObject>("Background"));
        game.AddChild(std::make_unique<engine::SceneObject>("GameManager")).AddComponent<FakeGame>();
      }
      // The extra object marks the scene as an end quiz; with it present, the preparation test
      // expects the end-quiz handler and button set to appear.
      if (name == "EndQuiz") scene->CreateObject("EndQuizBattle");
      return scene;
    };
    auto& services = world.State<ContentServices>();
    services.content = std::make_shared<engine::RemoteContent>(world, options);
    // The cache lies inside the Site's temporary folder, which keeps the tests' downloads out of
    // any shared location.
    services.cacheFolder = site.root / "cache";

    auto launcherScene = std::make_unique<engine::Scene>("Launcher");
    Tracker& tracker = launcherScene->CreateObject("Tracker").AddComponent<Tracker>();
    engine::SceneObject& loading = launcherScene->CreateObject("Loading");
    loading.AddChild(std::make_unique<engine::SceneObject>("Loading_default"));
    loading.AddChild(std::make_unique<engine::SceneObject>("Loading_EndQuizBattle"));
    // The progression bar: a slider with sparkles below it, and a stage-mark template.
    engine::SceneObject& bar = launcherScene->CreateObject("ProgressionBarCanvas");
    auto handle = std::make_unique<engine::SceneObject>("Handle");
    handle->AddComponent<engine::Slider>();
    // The template takes over the handle object, so the handle's Slider has to be added before
    // this move.
    bar.AddComponent<framework::progressionBar::ProgressionBar>().handlePrefab =
        std::make_shared<engine::ObjectTemplate>("handle.json", std::move(handle));
    engine::SceneObject& slider = bar.AddChild(std::make_unique<engine::SceneObject>("Slider"));
    slider.AddComponent<engine::Slider>();
    slider.AddChild(std::make_unique<engine::SceneObject>("Background"))
        .AddChild(std::make_unique<engine::SceneObject>("Fill Area"))
        .AddChild(std::make_unique<engine::SceneObject>("Particle System"));
    // The host buttons: a builder under the manager (so it survives the scene change), its two
    // sets, and the camera they draw through.
    engine::SceneObject& uiCamera = launcherScene->CreateObject("UICamera");
    uiCamera.AddComponent<engine::Camera>();
    uiCamera.AddComponent<UICamera>();
    engine::SceneObject& managerObject = launcherScene->CreateObject("Manager");
    auto& builder = managerObject.AddChild(std::make_unique<engine::SceneObject>("AndroidButtonsBuilder"))
                        .AddComponent<buttons::AndroidButtonsBuilder>();
    for (const char* name : {"default_Buttons", "endquiz_Buttons"}) {
      auto set = std::make_unique<engine::SceneObject>(name);
      set->AddComponent<engine::Canvas>();
      // The set is moved into its template here, so its Canvas has to be in place already. The
      // template carries the same name as the object, and the loop adds the default set before the
      // end-quiz set.
      builder.androidButtonManagers.push_back(std::make_shared<engine::ObjectTemplate>(name, std::move(set)));
    }
    auto& manager = managerObject.AddComponent<Manager::Manager>();
    // The manager finds its partners through these references, so they are filled in before the
    // scene goes to the world. The objects stay where they are in memory when the scene's
    // unique_ptr is moved below, which keeps the references taken above usable.
    manager.androidButtonsBuilder = engine::Ref<engine::SceneObject>(builder.Object());
    manager.tracker = engine::Ref<Tracker>(tracker);
    manager.endQuizHandler = std::make_shared<engine::ObjectTemplate>(
        "handlers/end_quiz.json", std::make_unique<engine::SceneObject>("EndQuizHandler"));
    world.LoadScene(std::move(launcherScene));
  }
  // The content was constructed with a reference to the world, and the world itself holds it in
  // its state. Dropping it here releases this owner while the world is still whole; without this
  // it would go during the world's own destruction.
  ~Player() { world.State<ContentServices>().content.reset(); }

  // Values set by a test win and the defaults fill the gaps: a test that passes its own catalogURL
  // still gets the Site's folder as catalogDir. It is static because the constructor calls it
  // while the members are still being initialised.
  static hosts::HostParameters WithDefaults(hosts::HostParameters extras, const Site& site) {
    if (!extras.Text("catalogURL")) extras.Set("catalogURL", (site.root / "catalog.json").string());
    if (!extras.Text("catalogDir")) extras.Set("catalogDir", site.root.string());
    return extras;
  }
  static engine::WorldOptions Options(engine::RuntimePlatform platform) {
    engine::WorldOptions options;
    options.echoLog = false;
    options.platform = platform;
    return options;
  }
  // Runs frames (with a little real time for the content worker) until the player quits.
  int Run() {
    // The limit is real time, so a start-up that hangs costs ten seconds and not the whole test
    // run. It then returns -1, which differs from both exit codes the tests expect, 0 and 1.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!world.HasEnded() && std::chrono::steady_clock::now() < deadline) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return world.HasEnded() ? world.ExitCode() : -1;
  }
  // Gives the method names in call order, so a test can compare the whole sequence at once: an
  // extra, absent or reordered call fails the comparison.
  std::vector<std::string> Methods() const {
    std::vector<std::string> methods;
    for (const auto& call : host->Calls()) methods.push_back(call.method);
    return methods;
  }

  std::shared_ptr<hosts::RecordingHost> host;
  engine::World world;
};

TEST(Manager, AndroidStartUpLoadsTheEntryPointAndReportsResultsAtQuit) {
  Site site;
  site.WriteCatalog("games/build/lesson7/main.unity");
  Player player(engine::RuntimePlatform::Android, site);
  // Stored before the first frame, as if left over from an earlier run. If start-up did not clear
  // it, a GetGameAssestment call would appear in the list below.
  player.world.Preferences().SetString("gameAssestment", "from an earlier game");
  EXPECT_EQ(player.Run(), 0);
  EXPECT_EQ(player.Methods(),
            (std::vector<std::string>{"onPlayerInitialized", "onPreloadGame", "SetGameScore", "SetGBPScore"}))
      << "no GetGameAssestment: an earlier game's assessment is cleared at start";
  const auto calls = player.host->Calls();
  ASSERT_EQ(calls[1].args.size(), 4u);
  for (const auto& arg : calls[1].args) {
    // Both ways of being wrong throw here: std::get when the argument is not a string, and
    // std::stod when the text does not begin with a number.
    EXPECT_NO_THROW(std::stod(std::get<std::string>(arg))) << "stage times as decimal text";
  }
  EXPECT_EQ(calls[2].Json(), R"({"call":"SetGameScore","args":["{\"score\":30}"]})");
  EXPECT_EQ(calls[3].Json(), R"({"call":"SetGBPScore","args":[1]})");
  // The name comes from the first line of the scene file, so this shows that the bundle's scene
  // has replaced the launcher scene.
  EXPECT_EQ(player.world.ActiveScene().name, "Lesson");
}

TEST(Manager, WebPageGetsThePreloadContract) {
  Site site;
  site.WriteCatalog("games/build/lesson7/main.unity");
  Player player(engine::RuntimePlatform::WebGL, site);
  EXPECT_EQ(player.Run(), 0);
  // On the web page one method, OnUnityEvent, carries everything. Its single argument is itself
  // JSON text with an event name and optional data, which is why the inner quotes appear escaped
  // in the expected lines.
  const auto lines = player.host->Lines();
  ASSERT_EQ(lines.size(), 2u) << "on the web page the results are not sent as calls";
  EXPECT_EQ(lines[0],
            R"({"call":"OnUnityEvent","args":["{\"eventName\":\"OnPreloadGame\",\"data\":{\"initialization\":0,\"loadContentCatalog\":0,\"downloadDependencies\":0,\"loadsceneGame\":0}}"]})");
  EXPECT_EQ(lines[1], R"({"call":"OnUnityEvent","args":["{\"eventName\":\"OnUnityQuit\"}"]})") << "the game's end";
}

TEST(Manager, StartUpFailuresReportAndQuitWithOne) {
  struct Row {
    const char* name;
    const char* key;
    bool goodHash;
    const char* catalogURL;
    const char* message;  // start of the reported message
  };
  const Row rows[] = {
      {"no entry point", "games/build/lesson7/Main.unity", true, nullptr, "couldn't find entrypoint scene"},
      {"hash mismatch", "games/build/lesson7/main.unity", false, nullptr, "failed downloading content"},
      {"missing catalog", "games/build/lesson7/main.unity", true, "/nonexistent/catalog.json",
       "failed loading content catalog: "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Site site;
    site.WriteCatalog(row.key, row.goodHash);
    hosts::HostParameters extras;
    // With a null catalogURL nothing is set here, and Player falls back to the catalog that was
    // just written.
    if (row.catalogURL) extras.Set("catalogURL", row.catalogURL);
    Player player(engine::RuntimePlatform::Android, site, extras);
    EXPECT_EQ(player.Run(), 1);
    const auto calls = player.host->Calls();
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "onUnityStartupException");
    // rfind with position 0 matches at the start or not at all, so this tests how the message
    // begins. The catalog failure adds details after its colon, and those are left unchecked.
    EXPECT_EQ(std::get<std::string>(calls[0].args[0]).rfind(row.message, 0), 0u) << std::get<std::string>(calls[0].args[0]);
    // The quit report is still sent after a failed start, as the last call. No game ran, so the
    // value is 0, where the finished game of the Android test gives 1.
    EXPECT_EQ(calls.back().Json(), R"({"call":"SetGBPScore","args":[0]})") << "fresh-install values at quit";
  }
}

TEST(Manager, LoadingProgressGoesFromTheCatalogToTheBundlesToTheGame) {
  using Stage = Manager::Manager::LoadingProgress::Stage;
  // The same observation runs over both outcomes: a start that reaches the game, and one that
  // stops at the catalog because its path does not exist.
  for (const bool found : {true, false}) {
    SCOPED_TRACE(found ? "a good catalog" : "no catalog");
    Site site;
    site.WriteCatalog("games/build/lesson7/main.unity");
    hosts::HostParameters extras;
    if (!found) extras.Set("catalogURL", "/nonexistent/catalog.json");
    Player player(engine::RuntimePlatform::Android, site, extras);
    const auto manager = player.world.FindComponent<Manager::Manager>();
    std::vector<Stage> stages;
    Manager::Manager::LoadingProgress lastBundles;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (bool over = false; !over;) {
      // The stage is read before each step. That way the stage before the first frame is seen, and
      // the final one is recorded before the loop ends.
      const Manager::Manager::LoadingProgress progress = manager->GetLoadingProgress();
      // Adds a stage when it differs from the last one, so frames spent waiting do not count:
      // Starting, Catalog, Catalog, Bundles is stored as Starting, Catalog, Bundles. A return to
      // an earlier stage would still show up as a new entry.
      if (stages.empty() || stages.back() != progress.stage) stages.push_back(progress.stage);
      // Overwritten on each reading, so what remains is the last state before the stage was left,
      // when the byte count should have reached the total.
      if (progress.stage == Stage::Bundles) lastBundles = progress;
      over = progress.stage == Stage::Running || progress.stage == Stage::Failed || player.world.HasEnded() ||
             std::chrono::steady_clock::now() > deadline;
      if (!over) player.world.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (found) {
      EXPECT_EQ(stages, (std::vector<Stage>{Stage::Starting, Stage::Catalog, Stage::Bundles, Stage::Scene, Stage::Running}));
      // The scene text is "Lesson", so total and bytes both have to be 6.
      EXPECT_EQ(lastBundles.total, site.sceneText.size()) << "the bundle's size in the catalog";
      EXPECT_EQ(lastBundles.bytes, lastBundles.total);
    } else {
      EXPECT_EQ(stages, (std::vector<Stage>{Stage::Starting, Stage::Catalog, Stage::Failed}));
    }
  }
}

// A server on loopback that takes connections and never answers: a download that never ends.
class SilentServer {
 public:
  // The address is zeroed, so the port is 0 and the system picks a free one; getsockname then
  // reads back which. Since nothing calls accept, the system completes connections from the
  // backlog by itself, and a client can connect and send its request but gets no reply.
  SilentServer() {
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_socket, 4);
    socklen_t length = sizeof address;
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(m_socket); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/lesson.zip"; }

 private:
  int m_socket = -1;
  int m_port = 0;
};

TEST(Manager, DownloadTimeLimitOfOneSecondEndsTheStartAndZeroSetsNone) {
  for (const int limit : {1, 0}) {
    SCOPED_TRACE(limit);
    Site site;
    // Declared before the player, so it is destroyed after it: the port stays open for as long as
    // the download may be waiting on it.
    SilentServer server;
    site.WriteRemoteCatalog(server.Url());
    hosts::HostParameters extras;
    extras.Set("loadingTimeout", std::to_string(limit));
    Player player(engine::RuntimePlatform::Android, site, extras);
    // Atomic because the log handler sets it, possibly on a thread other than the one that runs
    // the loop below.
    std::atomic<bool> fetching{false};
    player.world.Log().AddHandler([&](const std::string& m, const std::string&, engine::LogType) {
      if (m.find("fetching bundle") != std::string::npos) fetching = true;
    });
    // Frames stand for 1/60 s each; the silent download outlasts them all. Count 180 frames (3 s
    // of play) from the moment the download has begun, however slow the machine is.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int frame = 0; frame < 180 && !player.world.HasEnded() && std::chrono::steady_clock::now() < deadline;) {
      player.world.Step();
      // Frames before the download has begun are not counted. With a limit of 1 the world should
      // end well before 180 counted frames; with 0 all 180 have to pass without an end.
      if (fetching) ++frame;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (limit == 1) {
      EXPECT_TRUE(player.world.HasEnded());
      EXPECT_EQ(player.world.ExitCode(), 1);
      const auto calls = player.host->Calls();
      ASSERT_FALSE(calls.empty());
      // The raw string uses the delimiter x because the text contains a closing parenthesis
      // followed by a quote, which would end a plain raw string early.
      EXPECT_EQ(calls[0].Json(), R"x({"call":"onUnityStartupException","args":["timeout downloading content","Manager.start-up (at Manager)"]})x");
    } else {
      EXPECT_FALSE(player.world.HasEnded()) << "no time limit";
      // With no limit the download is still waiting at this point, so neither a failure nor a
      // successful start has been reported.
      EXPECT_TRUE(player.host->Calls().empty());
    }
  }
}

TEST(Manager, TheTimeLimitAlsoBoundsTheCatalogLoad) {
  Site site;
  SilentServer server;
  hosts::HostParameters extras;
  // The catalog address itself points at the silent server, so start-up stops one stage earlier
  // than in the bundle test, and the message names the catalog. The Site writes no catalog because
  // none is read.
  extras.Set("catalogURL", server.Url());
  extras.Set("loadingTimeout", "1");
  Player player(engine::RuntimePlatform::Android, site, extras);
  // 180 frames of 1/60 s: three times the limit.
  for (int frame = 0; frame < 180 && !player.world.HasEnded(); ++frame) {
    player.world.Step();
    // The limit is counted in frame time, so it can be reached in less than a second of real time.
    // The short pause just gives the loading work a chance to run.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(player.world.HasEnded());
  EXPECT_EQ(player.world.ExitCode(), 1);
  const auto calls = player.host->Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].Json(), R"x({"call":"onUnityStartupException","args":["timeout loading content catalog","Manager.start-up (at Manager)"]})x");
}

// The inner block ends the first player and removes its Site before the second pair is made.
TEST(Manager, TemplatePreparationCopiesHandlersAndNeedsAGameManager) {
  {
    Site site("EndQuiz");
    site.WriteCatalog("games/build/lesson7/main.unity");
    Player player(engine::RuntimePlatform::Android, site);
    EXPECT_EQ(player.Run(), 0);
    EXPECT_TRUE(player.world.Find("EndQuizHandler")) << "the copy keeps the template's name exactly";
    EXPECT_TRUE(player.world.Find("Buttons")) << "the end-quiz button set, named Buttons";
  }
  Site site("NoManager");
  site.WriteCatalog("games/build/lesson7/main.unity");
  Player player(engine::RuntimePlatform::Android, site);
  // Run is not used here: this player does not quit, so Run would wait for its ten seconds and
  // return -1. The loop stops as soon as the third call, the exception, has arrived.
  for (int frame = 0; frame < 300 && player.host->Calls().size() < 3; ++frame) {
    player.world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto calls = player.host->Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].method, "onUnityException") << "reported after start-up; the player keeps running";
  EXPECT_EQ(std::get<std::string>(calls[2].args[0]), "GameManager Component is Null");
  EXPECT_FALSE(player.world.HasEnded());
}

// Without a host there are no host parameters: the start-up fails at once, with exit code 1.
TEST(Manager, APlatformWithoutAHostFailsTheStartUp) {
  Site site;
  site.WriteCatalog("games/build/lesson7/main.unity");
  Player player(engine::RuntimePlatform::Other, site);
  std::vector<std::string> warnings;
  player.world.Log().AddHandler([&](const std::string& m, const std::string&, engine::LogType t) {
    if (t == engine::LogType::Warning) warnings.push_back(m);
  });
  // Five frames are enough, since the failure comes before any content has to be loaded.
  for (int i = 0; i < 5 && !player.world.HasEnded(); ++i) player.world.Step();
  EXPECT_TRUE(player.world.HasEnded());
  EXPECT_EQ(player.world.ExitCode(), 1);
  // Comparing the whole list also demands that no other warning is logged on the way.
  EXPECT_EQ(warnings, std::vector<std::string>{"Current platform is not support exception report"}) << "the failure, unreported";
}

// Polls by frames: each value is stored, then a step gives the manager the chance to pick it up.
// Any call that carries the first value would fail the check on the argument below.
TEST(Manager, GameStatusIsForwardedOnceAndDeleted) {
  Site site;
  site.WriteCatalog("games/build/lesson7/main.unity");
  Player player(engine::RuntimePlatform::Android, site);
  player.world.Step();
  player.world.Preferences().SetString("GameStatus", "");
  player.world.Step();
  player.world.Preferences().SetString("GameStatus", "paused");
  player.world.Step();
  // A second step with nothing new stored. If the key were still there after being forwarded, this
  // frame would send "paused" again and the count would be 2.
  player.world.Step();
  int forwarded = 0;
  for (const auto& call : player.host->Calls()) {
    if (call.method == "getGameStatus") {
      ++forwarded;
      EXPECT_EQ(std::get<std::string>(call.args[0]), "paused");
    }
  }
  EXPECT_EQ(forwarded, 1);
  EXPECT_FALSE(player.world.Preferences().HasKey("GameStatus"));
}

TEST(Manager, FileCopyToTheDataFolderKeepsGoodFilesOnFailure) {
  const test_support::TempFolder temp("launcher");
  const fs::path& root = temp.Path();
  // The two files cover opposite cases: a.png exists in the package alone, b.png in the data
  // folder alone, so copying b.png has no source.
  Write(root / "packaged" / "box" / "a.png", "picture");
  Write(root / "data" / "box" / "b.png", "kept");
  engine::WorldOptions options;
  options.echoLog = false;
  options.dataFolder = root / "data";
  options.packagedFolder = (root / "packaged").string();
  engine::World world(options);
  std::vector<std::string> errors;
  world.Log().AddHandler([&](const std::string& m, const std::string&, engine::LogType t) {
    if (t == engine::LogType::Error) errors.push_back(m);
  });
  auto& manager = world.CreateObject("Manager").AddComponent<Manager::Manager>();
  // As a handler asks for it: where each copy will be, a refused name without a place.
  const std::vector<std::string> copies = manager.CopyPackagedFiles({"box/a.png", "box/b.png", "../escape.png", "/etc/x"});
  EXPECT_EQ(copies, (std::vector<std::string>{(root / "data" / "box" / "a.png").string(), (root / "data" / "box" / "b.png").string(),
                                              "", ""}));
  world.Step();
  std::string text;
  // ReadWholeFile returns an error text and puts the content into its second argument, so an empty
  // result means that the file was read.
  EXPECT_EQ(ReadWholeFile(root / "data" / "box" / "a.png", text), "");
  EXPECT_EQ(text, "picture");
  EXPECT_EQ(ReadWholeFile(root / "data" / "box" / "b.png", text), "");
  EXPECT_EQ(text, "kept") << "a missing source leaves the destination as it was";
  // One error for the absent source of b.png and one for each of the two refused names; a.png adds
  // none.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("box/b.png"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("refused"), std::string::npos);
  // This is where "../escape.png" would have landed, one level above the data folder.
  EXPECT_FALSE(fs::exists(root / "escape.png"));
}

}  // namespace
}  // namespace launcher
