/*
 * Pins down two small launcher rules: which catalog key counts as the entry point, and which
 * loading screen is kept for a game type. Both tests walk through tables of inputs, and both rules
 * compare names with case taken into account.
 */
#include "launcher/utils.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "launcher/loading_scene_changer.h"
#include "launcher/no_entrypoint_exception.h"

namespace launcher {
namespace {

using nlohmann::json;

TEST(Utils, EntryPointRule) {
  struct Row {
    const char* name;
    std::vector<json> keys;
    const char* expected;  // nullptr: no entry point
  };
  const std::vector<Row> rows = {
      {"four parts with build and main.unity", {"games/build/lesson7/main.unity"}, "games/build/lesson7/main.unity"},
      {"first of two wins", {"a/build/one/main.unity", "b/build/two/main.unity"}, "a/build/one/main.unity"},
      {"non-string keys skipped", {json(42), json::object({{"k", 1}}), "x/build/y/main.unity"}, "x/build/y/main.unity"},
      {"case differs", {"a/build/b/Main.unity"}, nullptr},
      {"Build as second part", {"a/Build/b/main.unity"}, nullptr},
      {"two parts", {"build/main.unity"}, nullptr},
      {"five parts", {"a/build/b/c/main.unity"}, nullptr},
      {"ending is not enough", {"a/build/b/notmain.unity"}, nullptr},
      {"empty catalog", {}, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.expected) {
      EXPECT_EQ(Manager::Utils::GetEntryPoint(row.keys), row.expected);
    } else {
      // Written as try and catch so that the message can be checked along with the type. Returning
      // normally is recorded as a failure, and another exception type leaves the test and fails
      // it.
      try {
        Manager::Utils::GetEntryPoint(row.keys);
        ADD_FAILURE() << "no error";
      } catch (const Manager::NoEntrypointException& e) {
        EXPECT_STREQ(e.what(), "couldn't find entrypoint scene");
      }
    }
  }
}

TEST(LoadingSceneChanger, KeepsOnlyTheMatchingLoadingScreen) {
  struct Row {
    const char* gameType;
    const char* kept;
  };
  // Only the exact text "END_QUIZ" selects the end-quiz screen; the other rows fall back to the
  // default.
  for (const Row& row : {Row{"END_QUIZ", "Loading_EndQuizBattle"}, Row{"end_quiz", "Loading_default"},
                         Row{"", "Loading_default"}}) {
    SCOPED_TRACE(row.gameType);
    engine::WorldOptions options;
    options.echoLog = false;
    engine::World world(options);
    engine::SceneObject& loading = world.CreateObject("Loading");
    world.CreateObject("Loading_default", &loading);
    // Starts hidden, so for "END_QUIZ" the kept screen stays hidden while the default and the
    // spinner are switched off: no child is active afterwards.
    world.CreateObject("Loading_EndQuizBattle", &loading).SetActive(false);
    world.CreateObject("Spinner", &loading);
    loadSceneChanger::LoadingSceneChanger().SwitchLoadScene(world, row.gameType);
    // Only the kept screen may stay active, and nothing hidden is shown.
    for (const auto& child : loading.Children()) {
      // Rebuilds the state from before the switch. For "end_quiz" this leaves Loading_default as
      // the one active child; Spinner was active but is not the kept name.
      const bool wasActive = child->name != "Loading_EndQuizBattle";
      EXPECT_EQ(child->ActiveSelf(), wasActive && child->name == row.kept) << child->name;
    }
  }
}

}  // namespace
}  // namespace launcher
