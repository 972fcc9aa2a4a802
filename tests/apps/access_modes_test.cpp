// The access modes a host asks for, played on the samples: each sample's script, rewritten to
// play that way, must give the sample's golden transcript.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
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
  std::string extra = modes.empty() ? "" : " --extra accessModes=" + modes;
  const fs::path extras = golden::ExtrasOf(kSource / "examples" / sample, TestFolder() / sample);
  if (!extras.empty()) extra += " --extras '" + extras.string() + "'";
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

// The script with each drag step replaced by what `play` puts in its place (given the drag's
// `from` and `to`).
Json EachDragAs(Json script, const std::function<void(Json& steps, const Json& from, const Json& to)>& play) {
  Json steps = Json::array();
  for (const Json& step : script["steps"]) {
    if (step.contains("drag")) {
      play(steps, step["drag"]["from"], step["drag"]["to"]);
    } else {
      steps.push_back(step);
    }
  }
  script["steps"] = steps;
  return script;
}

// Every drag of the script as a tap on what it picks up and a tap where it lets go, then the
// frames the carry takes.
Json TapThenTap(Json script) {
  return EachDragAs(std::move(script), [](Json& steps, const Json& from, const Json& to) {
    steps.push_back({{"tap", from}});
    steps.push_back({{"frames", 2}});
    steps.push_back({{"tap", to}});
    steps.push_back({{"frames", 24}});
  });
}

TEST(AccessModes, EveryDragSampleIsWonByTapThenTapWithItsGoldenTraffic) {
  for (const std::string sample : {"bucket", "puzzle", "counting", "shuffle", "shuffle_wt", "cutting", "drag_drop_puzzle"}) {
    SCOPED_TRACE(sample);
    const Json taps = TapThenTap(ScriptOf(sample));
    EXPECT_TRUE(GivesGolden(sample, PlayWithModes(sample, taps, "tapTap")));
    EXPECT_FALSE(GivesGolden(sample, PlayWithModes(sample, taps, ""))) << "taps alone must not win";
  }
}

// Every drag of the script played by keys alone: Tab until the item has the focus, Enter, Tab
// until the target has it, Enter.
Json ByKeys(Json script) {
  return EachDragAs(std::move(script), [](Json& steps, const Json& from, const Json& to) {
    steps.push_back({{"key", {{"name", "Tab"}, {"until", from}}}});
    steps.push_back({{"key", "Enter"}});
    steps.push_back({{"frames", 2}});
    steps.push_back({{"key", {{"name", "Tab"}, {"until", to}}}});
    steps.push_back({{"key", "Enter"}});
    steps.push_back({{"frames", 24}});
  });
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

// In the tapping games a drag only slides over what it passes (the segments of a bar), so the
// taps of TapThenTap set what the drag set.
TEST(AccessModes, EveryTouchSampleIsWonByTapsAlone) {
  for (const std::string sample : {"touch", "touch_v2", "touch_wt", "touch_bars", "touch_puzzle"}) {
    SCOPED_TRACE(sample);
    EXPECT_TRUE(GivesGolden(sample, PlayWithModes(sample, TapThenTap(ScriptOf(sample)), "tapTap")));
  }
}

// Every tap of the script as Tab until its object has the focus, then Enter. A stage's own
// instruction object is hidden behind the host's instruction button, which is what a key reaches.
Json TapsByKeys(Json script) {
  Json steps = Json::array();
  for (const Json& step : script["steps"]) {
    if (!step.contains("tap") || !step["tap"].is_string()) {
      steps.push_back(step);
      continue;
    }
    std::string target = step["tap"].get<std::string>();
    if (target.size() > 12 && target.compare(target.size() - 12, 12, "/instruction") == 0) target = "Buttons/Instruction";
    steps.push_back({{"key", {{"name", "Tab"}, {"until", target}}}});
    steps.push_back({{"key", "Enter"}});
    steps.push_back({{"frames", 1}});
  }
  script["steps"] = steps;
  return script;
}

TEST(AccessModes, EverySwapCutPlaceAndTouchSampleIsWonByKeysAloneWithItsGoldenTraffic) {
  for (const std::string sample : {"shuffle", "shuffle_wt", "cutting", "drag_drop_puzzle", "touch", "touch_v2", "touch_wt",
                                   "touch_bars", "touch_puzzle"}) {
    SCOPED_TRACE(sample);
    const Json keys = TapsByKeys(ByKeys(ScriptOf(sample)));
    ASSERT_EQ(keys.dump().find("\"tap\""), std::string::npos);
    ASSERT_EQ(keys.dump().find("\"drag\""), std::string::npos);
    const PlayerRun run = PlayWithModes(sample, keys, "keyboard");
    EXPECT_TRUE(GivesGolden(sample, run));
    EXPECT_EQ(run.err.find("[Error]"), std::string::npos) << run.err;
    EXPECT_FALSE(GivesGolden(sample, PlayWithModes(sample, keys, ""))) << "keys alone must do nothing";
  }
}

// The samples that are not drag games, played by taps and by keys. A wheel is turned by the
// drag of its script: by taps, a tap where the drag starts and one where it ends; by keys, Enter
// on the wheel, an arrow per item of the drag (`pixelsPerItem` on the screen, in the drag's
// direction) and Enter. A held walk button is tapped, then tapped again to let go.
struct Played {
  const char* sample;
  std::vector<std::string> wheels;  // the wheel each drag of the script turns, in order
  float pixelsPerItem = 0;
};

const Played kPlayed[] = {
    {"calculator", {}},
    {"calculator_v2", {}},
    {"roulette",
     {"Stage/Stage1/RouletteContainer/Wheel", "Stage/Stage1/RouletteContainer/Wheel",
      "Stage/Stage2/RouletteContainer/Bananas", "Stage/Stage2/RouletteContainer/Grapes"},
     100},
    {"roulette_v2",
     {"Stage/Stage1/RouletteItems/Wheel", "Stage/Stage1/RouletteItems/Wheel", "Stage/Stage2/RouletteItems/Left",
      "Stage/Stage2/RouletteItems/Right"},
     100},
    {"roulette_v3",
     {"Stage/Stage1/RouletteItems/Wheel", "Stage/Stage1/RouletteItems/Wheel", "Stage/Stage2/RouletteItems/Left",
      "Stage/Stage2/RouletteItems/Right"},
     126.7f},
    {"speech", {}},
    {"platformer", {}},
    {"shooter", {}},
    {"endquiz", {}},
};

// Whether steps `i`, `i + 1` and `i + 2` hold a button down: press, frames, release.
bool IsHold(const Json& steps, std::size_t i) {
  return i + 2 < steps.size() && steps[i].contains("press") && steps[i + 1].contains("frames") &&
         steps[i + 2].contains("release");
}

// The script by taps alone: drags as tap-then-tap, holds as a tap to hold and one to let go (a
// tap takes two frames before the hold counts from the second tap's press).
Json ByTaps(Json script) {
  Json steps = Json::array();
  const Json& original = script["steps"];
  for (std::size_t i = 0; i < original.size(); ++i) {
    if (IsHold(original, i)) {
      const Json button = original[i]["press"];
      steps.push_back({{"tap", button}});
      steps.push_back({{"frames", original[i + 1]["frames"].get<int>() - 2}});
      steps.push_back({{"tap", button}});
      i += 2;
    } else {
      steps.push_back(original[i]);
    }
  }
  script["steps"] = steps;
  return TapThenTap(script);
}

// The script by keys alone: drags as wheel turns, holds as the arrow key of the button held as
// long, taps as `TapsByKeys` plays them.
Json ByKeysAlone(Json script, const Played& played) {
  Json steps = Json::array();
  const Json& original = script["steps"];
  std::size_t drag = 0;
  for (std::size_t i = 0; i < original.size(); ++i) {
    const Json& step = original[i];
    if (IsHold(original, i)) {
      const std::string button = step["press"].get<std::string>();
      const bool left = button.ends_with("LeftButton");
      steps.push_back({{"key", {{"name", left ? "Left" : "Right"}, {"hold", original[i + 1]["frames"]}}}});
      i += 2;
    } else if (step.contains("drag")) {
      const float dy = step["drag"]["to"]["screen"][1].get<float>() - step["drag"]["from"]["screen"][1].get<float>();
      steps.push_back({{"key", {{"name", "Tab"}, {"until", played.wheels.at(drag++)}}}});
      steps.push_back({{"key", "Enter"}});
      for (long n = std::lround(std::fabs(dy) / played.pixelsPerItem); n > 0; --n) {
        steps.push_back({{"key", dy > 0 ? "Up" : "Down"}});
      }
      steps.push_back({{"frames", 12}});
      steps.push_back({{"key", "Enter"}});
      steps.push_back({{"frames", 2}});
    } else {
      steps.push_back(step);
    }
  }
  script["steps"] = steps;
  return TapsByKeys(script);
}

TEST(AccessModes, EverySampleBeyondTheDragGamesIsWonByTapsAloneWithItsGoldenTraffic) {
  for (const Played& played : kPlayed) {
    SCOPED_TRACE(played.sample);
    const Json original = ScriptOf(played.sample);
    const Json taps = ByTaps(original);
    EXPECT_TRUE(GivesGolden(played.sample, PlayWithModes(played.sample, taps, "tapTap")));
    if (taps != original) {
      EXPECT_FALSE(GivesGolden(played.sample, PlayWithModes(played.sample, taps, ""))) << "taps alone must not win";
    }
  }
}

TEST(AccessModes, EverySampleBeyondTheDragGamesIsWonByKeysAloneWithItsGoldenTraffic) {
  for (const Played& played : kPlayed) {
    SCOPED_TRACE(played.sample);
    const Json keys = ByKeysAlone(ScriptOf(played.sample), played);
    const PlayerRun run = PlayWithModes(played.sample, keys, "keyboard");
    EXPECT_TRUE(GivesGolden(played.sample, run));
    EXPECT_EQ(run.err.find("[Error]"), std::string::npos) << run.err;
    EXPECT_FALSE(GivesGolden(played.sample, PlayWithModes(played.sample, keys, ""))) << "keys alone must do nothing";
  }
}

// Every drag of the script played by the one switch: wait until the scan is on the item, press,
// wait until it is on the target, press.
Json BySwitch(Json script) {
  return EachDragAs(std::move(script), [](Json& steps, const Json& from, const Json& to) {
    steps.push_back({{"switch", {{"until", from}}}});
    steps.push_back({{"frames", 2}});
    steps.push_back({{"switch", {{"until", to}}}});
    steps.push_back({{"frames", 24}});
  });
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
