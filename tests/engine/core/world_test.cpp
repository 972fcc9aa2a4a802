/*
 * Runs whole worlds through their life: frames, a scene change, quitting and starting again with
 * saved preferences. Probe components write their hooks to a journal or run code from inside a
 * hook, which makes the order of the steps visible. The preference tests give worlds a temporary
 * folder and use a second world or store on the same folder to show what reached the disk.
 */
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/preference_store.h"

#include "tests/engine/core/probe.h"
#include "tests/support/test_folder.h"

namespace engine {
namespace {

using testing::Probe;
using testing::TestWorld;

struct Hub {
  int quitEvents = 0;
};

TEST(World, SingleModeLoadReplacesSceneButKeepsPersistentObjects) {
  TestWorld t;
  std::vector<std::string> journal;
  SceneObject& manager = t.world.CreateObject("Manager");
  manager.AddComponent<Probe>(&journal);
  SceneObject& child = t.world.CreateObject("Child", &manager);
  t.world.MarkPersistent(child);  // moves the whole top-level object
  t.world.CreateObject("Loading").AddComponent<Probe>(&journal);
  t.world.Step();
  // Drops the hooks from creation and the first frame, so the journal holds the scene change
  // alone.
  journal.clear();

  auto next = std::make_unique<Scene>("Game");
  next->CreateObject("GameManager").AddComponent<Probe>(&journal);
  Probe& trigger = *t.world.Find("Loading")->GetComponent<Probe>();
  std::unique_ptr<Scene> pending = std::move(next);
  trigger.onHook = [&](Probe&, const std::string& hook) {
    // The move empties pending, so the load is asked for once even if the hook runs again.
    if (hook == "Frame" && pending) t.world.LoadScene(std::move(pending));
  };
  t.world.Step();  // the load happens at the end of this frame
  t.world.Step();
  // The request comes in the middle of a frame, yet both old probes finish that frame first. The
  // old scene is then torn down before the new one's Create and Enable, and Start precedes the new
  // object's first Frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"Manager.Frame", "Loading.Frame", "Loading.Disable", "Loading.Destroy",
                                               "GameManager.Create", "GameManager.Enable", "GameManager.Start",
                                               "Manager.Frame", "GameManager.Frame"}));
  EXPECT_TRUE(t.world.Find("Manager"));
  EXPECT_TRUE(t.world.Find("Child"));
  EXPECT_FALSE(t.world.Find("Loading"));
  EXPECT_EQ(t.world.ActiveScene().name, "Game");
}

TEST(World, ClassWideStateIsPerWorldAndKeptForTheRun) {
  World a(testing::QuietOptions());
  World b(testing::QuietOptions());
  a.State<Hub>().quitEvents = 2;
  EXPECT_EQ(a.State<Hub>().quitEvents, 2);
  EXPECT_EQ(b.State<Hub>().quitEvents, 0);
}

TEST(World, FixedStepClock) {
  TestWorld t;
  t.world.Step();
  EXPECT_EQ(t.world.GetTime().frameCount, 1u);
  EXPECT_EQ(t.world.GetTime().time, 0.0);
  // The first frame is at time zero, so 61 frames span 60 intervals of 1/60 s, exactly one second.
  for (int i = 0; i < 60; ++i) t.world.Step();
  EXPECT_DOUBLE_EQ(t.world.GetTime().time, 1.0);
  EXPECT_FLOAT_EQ(t.world.GetTime().deltaTime, 1.0f / 60.0f);
}

TEST(World, QuitSavesPreferencesAfterQuitHooks) {
  const test_support::TempFolder temp("world");
  const std::filesystem::path& folder = temp.Path();
  {
    World w(testing::QuietOptions(folder));
    Probe& p = w.CreateObject("Manager").AddComponent<Probe>();
    p.onHook = [&](Probe&, const std::string& hook) {
      // The value is written as late as the quit hook, so the second world can read it only if
      // saving comes after the hooks.
      if (hook == "Quit") w.Preferences().SetString("score_key", "{\"score\":30}");
    };
    w.Step();
    w.Quit(0);
    EXPECT_EQ(w.Run(), 0);
  }
  // Opened after the first world has been destroyed at the end of its block, so the value can come
  // from the folder alone.
  World again(testing::QuietOptions(folder));
  EXPECT_EQ(again.Preferences().GetString("score_key"), "{\"score\":30}");
}

TEST(World, AFailedSaveAtQuitIsReportedAsAnExceptionAndARefusedSetAsAnError) {
  const test_support::TempFolder temp("world");
  const std::filesystem::path& folder = temp.Path();
  {
    World w(testing::QuietOptions(folder));
    std::vector<std::pair<LogType, std::string>> log;
    w.Log().AddHandler([&](const std::string& m, const std::string&, LogType t) { log.emplace_back(t, m); });
    w.Preferences().SetFileLimit(100);
    // The value alone fills the limit of 100, and its key and the surrounding text exceed it, so
    // the set is refused with one error.
    w.Preferences().SetString("huge", std::string(100, 'x'));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, LogType::Error);
    EXPECT_NE(log[0].second.find("preferences: "), std::string::npos) << log[0].second;

    w.Preferences().SetString("score_key", "{\"score\":30}");
    // Makes the save fail while the temporary file is being written. Run still returns the exit
    // code given to Quit; the failure shows up as a log entry.
    w.Preferences().InjectSaveFault([](PreferenceStore::SaveStep step) { return step == PreferenceStore::SaveStep::WriteTemp; });
    w.Quit(0);
    EXPECT_EQ(w.Run(), 0);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].first, LogType::Exception) << "the host hears of exceptions only";
    EXPECT_NE(log[1].second.find("No space left on device"), std::string::npos) << log[1].second;
  }
}

TEST(World, SeesPreferenceValuesWrittenByTheHostWhileRunning) {
  const test_support::TempFolder temp("world");
  const std::filesystem::path& folder = temp.Path();
  World w(testing::QuietOptions(folder));
  w.Step();
  {
    PreferenceStore host(folder / "preferences.json");
    host.SetString("GameStatus", "pause");
    // Save returns the error text, which is empty on success.
    ASSERT_EQ(host.Save(), "");
  }
  // The running world picks up the file's new content during its next step.
  w.Step();
  EXPECT_EQ(w.Preferences().GetString("GameStatus"), "pause");
}

}  // namespace
}  // namespace engine
