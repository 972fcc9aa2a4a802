// The access modes a host asks for, played on the samples: each sample's script, rewritten to
// play that way, must give the sample's golden transcript.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "tests/apps/golden_transcript.h"
#include "tests/apps/player_process.h"

namespace {

using Json = nlohmann::json;

Json ScriptOf(const std::string& sample) { return Json::parse(ReadText(kSource / "examples" / sample / "win.script")); }

// Plays `script` on the sample's catalog with the given access modes, on Android.
PlayerRun PlayWithModes(const std::string& sample, const Json& script, const std::string& modes) {
  const fs::path file = TestFolder() / (sample + ".script");
  Write(file, script.dump());
  const std::string extra = modes.empty() ? "" : " --extra accessModes=" + modes;
  return Player("run '" + (kSource / "examples" / sample / "catalog.json").string() + "' --host android --script '" +
                file.string() + "' --data '" + (TestFolder() / "data").string() + "' --max-seconds 200" + extra);
}

::testing::AssertionResult GivesGolden(const std::string& sample, const PlayerRun& run) {
  if (run.exitCode != 0) return ::testing::AssertionFailure() << "exit code " << run.exitCode << "\n" << run.err;
  if (run.err.find("[Exception]") != std::string::npos) return ::testing::AssertionFailure() << run.err;
  return golden::Matches(Lines(run.out), golden::TranscriptOf(kSource, sample, "win"));
}

// The script with `seconds` of waiting before the first step that acts on an object of `stage`.
Json WaitingBefore(Json script, const std::string& stage, double seconds) {
  Json& steps = script["steps"];
  for (auto step = steps.begin(); step != steps.end(); ++step) {
    if (step->dump().find("Stage/" + stage + "/") != std::string::npos) {
      steps.insert(step, Json{{"wait", seconds}});
      break;
    }
  }
  return script;
}

TEST(AccessModes, UntimedStagesNeverRunOutAndCountNoTimeOut) {
  // The bucket sample's last stage gives 45 s; waiting 50 s there first runs it out unless the
  // countdown is off.
  const Json slow = WaitingBefore(ScriptOf("bucket"), "Stage3", 50);
  EXPECT_TRUE(GivesGolden("bucket", PlayWithModes("bucket", slow, "untimed")));
  EXPECT_FALSE(GivesGolden("bucket", PlayWithModes("bucket", slow, ""))) << "the wait must outlast the countdown";
  const PlayerRun unknown = PlayWithModes("bucket", ScriptOf("bucket"), "untimed,,bogus");
  EXPECT_TRUE(GivesGolden("bucket", unknown));
  EXPECT_NE(unknown.err.find("unknown access mode 'bogus' ignored"), std::string::npos) << unknown.err;
}

// Every drag of the script as a tap on what it picks up and a tap where it lets go, then the
// frames the carry takes.
Json TapThenTap(Json script) {
  Json steps = Json::array();
  for (const Json& step : script["steps"]) {
    if (!step.contains("drag")) {
      steps.push_back(step);
      continue;
    }
    steps.push_back({{"tap", step["drag"]["from"]}});
    steps.push_back({{"frames", 2}});
    steps.push_back({{"tap", step["drag"]["to"]}});
    steps.push_back({{"frames", 24}});
  }
  script["steps"] = steps;
  return script;
}

TEST(AccessModes, EveryDragSampleIsWonByTapThenTapWithItsGoldenTraffic) {
  for (const std::string sample : {"bucket", "puzzle", "counting"}) {
    SCOPED_TRACE(sample);
    const Json taps = TapThenTap(ScriptOf(sample));
    EXPECT_TRUE(GivesGolden(sample, PlayWithModes(sample, taps, "tapTap")));
    EXPECT_FALSE(GivesGolden(sample, PlayWithModes(sample, taps, ""))) << "taps alone must not win";
  }
}

// Every drag of the script played by keys alone: Tab until the item has the focus, Enter, Tab
// until the target has it, Enter.
Json ByKeys(Json script) {
  Json steps = Json::array();
  for (const Json& step : script["steps"]) {
    if (!step.contains("drag")) {
      steps.push_back(step);
      continue;
    }
    steps.push_back({{"key", {{"name", "Tab"}, {"until", step["drag"]["from"]}}}});
    steps.push_back({{"key", "Enter"}});
    steps.push_back({{"frames", 2}});
    steps.push_back({{"key", {{"name", "Tab"}, {"until", step["drag"]["to"]}}}});
    steps.push_back({{"key", "Enter"}});
    steps.push_back({{"frames", 24}});
  }
  script["steps"] = steps;
  return script;
}

TEST(AccessModes, EveryDragSampleIsWonByKeysAloneWithItsGoldenTraffic) {
  for (const std::string sample : {"bucket", "puzzle", "counting"}) {
    SCOPED_TRACE(sample);
    const PlayerRun run = PlayWithModes(sample, ByKeys(ScriptOf(sample)), "keyboard");
    EXPECT_TRUE(GivesGolden(sample, run));
    EXPECT_EQ(run.err.find("[Error]"), std::string::npos) << run.err;
    EXPECT_FALSE(GivesGolden(sample, PlayWithModes(sample, ByKeys(ScriptOf(sample)), ""))) << "keys alone must do nothing";
  }
}

// Every drag of the script played by the one switch: wait until the scan is on the item, press,
// wait until it is on the target, press.
Json BySwitch(Json script) {
  Json steps = Json::array();
  for (const Json& step : script["steps"]) {
    if (!step.contains("drag")) {
      steps.push_back(step);
      continue;
    }
    steps.push_back({{"switch", {{"until", step["drag"]["from"]}}}});
    steps.push_back({{"frames", 2}});
    steps.push_back({{"switch", {{"until", step["drag"]["to"]}}}});
    steps.push_back({{"frames", 24}});
  }
  script["steps"] = steps;
  return script;
}

TEST(AccessModes, EveryDragSampleIsWonBySwitchPressesAloneWithItsGoldenTraffic) {
  for (const std::string sample : {"bucket", "puzzle", "counting"}) {
    SCOPED_TRACE(sample);
    const PlayerRun run = PlayWithModes(sample, BySwitch(ScriptOf(sample)), "switch");
    EXPECT_TRUE(GivesGolden(sample, run));
    EXPECT_EQ(run.err.find("[Error]"), std::string::npos) << run.err;
    EXPECT_FALSE(GivesGolden(sample, PlayWithModes(sample, BySwitch(ScriptOf(sample)), "keyboard"))) << "no scan without the mode";
  }
  const PlayerRun quick = PlayWithModes("bucket", BySwitch(ScriptOf("bucket")), "switch --extra scanSeconds=0.5");
  EXPECT_TRUE(GivesGolden("bucket", quick));
  EXPECT_NE(quick.err.find("access modes: tapTap,keyboard,switch (a scan step every 0.5 s)"), std::string::npos) << quick.err;
}

// The stages of a scene file: its objects named "Stage" and a number.
void StagesOf(const Json& node, std::vector<const Json*>& stages) {
  if (node.is_object()) {
    const std::string name = node.value("name", "");
    if (name.size() > 5 && name.rfind("Stage", 0) == 0 && name.find_first_not_of("0123456789", 5) == std::string::npos) {
      stages.push_back(&node);
    }
  }
  if (node.is_structured()) {
    for (const Json& value : node) StagesOf(value, stages);
  }
}

TEST(AccessModes, EverySampleInstructionCarriesItsWordsAndCaptionsChangeNoHostTraffic) {
  for (const auto& sample : fs::directory_iterator(kSource / "examples")) {
    if (!sample.is_directory()) continue;
    for (const auto& bundle : fs::directory_iterator(sample.path())) {
      const fs::path scene = bundle.path() / "scenes" / "main.json";
      if (!fs::is_regular_file(scene)) continue;
      const Json document = Json::parse(ReadText(scene));
      std::vector<const Json*> stages;
      StagesOf(document, stages);
      for (const Json* stage : stages) {
        SCOPED_TRACE(scene.string() + " " + stage->value("name", ""));
        for (const Json& component : stage->value("components", Json::array())) {
          if (component.value("type", "") != "AudioSource") continue;
          // The stage's first sound is its instruction.
          EXPECT_NE(component.value("fields", Json::object()).value("caption", ""), "");
          break;
        }
      }
    }
  }
  EXPECT_TRUE(GivesGolden("bucket", PlayWithModes("bucket", ScriptOf("bucket"), "captions")));
}

}  // namespace
