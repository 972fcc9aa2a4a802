/*
 * Presses launcher buttons in a small world built in code and checks what they leave in
 * preferences, in the host's record and in the scene. A RecordingHost stands where the real host
 * would be and keeps each call as a line of JSON. The worlds are never stepped, so the effects
 * checked here must happen within the press or call itself.
 */
#include <gtest/gtest.h>

#include "engine/core/preference_store.h"
#include "engine/core/world.h"
#include "hosts/recorder/recording_host.h"
#include "launcher/android_buttons_manager.h"
#include "launcher/instruction_button.h"

namespace launcher {
namespace {

engine::WorldOptions On(engine::RuntimePlatform platform) {
  engine::WorldOptions options;
  options.echoLog = false;
  options.platform = platform;
  return options;
}

TEST(HostButtons, BackStoresMinusOneAndTellsTheHostReportTellsTheHost) {
  for (const auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::WebGL}) {
    SCOPED_TRACE(engine::RuntimePlatformName(platform));
    engine::World world(On(platform));
    auto host = std::make_shared<hosts::RecordingHost>();
    world.SetHost(host);
    // Starts from 2 so that the -1 found later can only have been written by the Back press.
    world.Preferences().SetInt("falseCount_key", 2);
    engine::SceneObject& back = world.CreateObject("Back");
    auto& backButton = back.AddComponent<engine::Button>();
    back.AddComponent<buttons::BackButton>();
    engine::SceneObject& report = world.CreateObject("Report");
    auto& reportButton = report.AddComponent<engine::Button>();
    report.AddComponent<buttons::ReportButton>();
    backButton.Press();
    reportButton.Press();
    EXPECT_EQ(world.Preferences().GetInt("falseCount_key"), -1);
    // Lines come in call order, Back before Report, and the comparison of the whole list allows no
    // further host calls.
    const auto lines = host->Lines();
    if (platform == engine::RuntimePlatform::Android) {
      EXPECT_EQ(lines, (std::vector<std::string>{R"({"call":"BackButtonClick","args":[]})",
                                                 R"({"call":"ReportButtonClick","args":[]})"}));
    } else {
      // On WebGL both presses share one host method, and the button's name travels inside a JSON
      // string argument, hence the second layer of escaped quotes.
      EXPECT_EQ(lines, (std::vector<std::string>{R"({"call":"OnUnityEvent","args":["{\"eventName\":\"BackButtonClick\"}"]})",
                                                 R"({"call":"OnUnityEvent","args":["{\"eventName\":\"ReportButtonClick\"}"]})"}));
    }
  }
}

TEST(HostButtons, InstructionTakesTheStageSoundAndHidesTheStageButton) {
  engine::World world(On(engine::RuntimePlatform::Android));
  engine::SceneObject& overlay = world.CreateObject("Instruction");
  auto& source = overlay.AddComponent<engine::AudioSource>();
  // With automatic play off, the IsPlaying check at the end can only be met by
  // ReplaceInstructionButton.
  source.playOnStart = false;
  overlay.AddComponent<engine::Button>();
  auto& instruction = overlay.AddComponent<buttons::InstructionButton>();
  engine::SceneObject& stageButton = world.CreateObject("instruction");
  auto clip = std::make_shared<engine::AudioClip>("q.wav", "q.wav", 44100, 44100, 1);
  instruction.ReplaceInstructionButton(clip, engine::Ref<engine::SceneObject>(stageButton), "Count the apples.");
  // Compares shared pointers, so the source must hold this very clip and not an equal copy.
  EXPECT_EQ(source.clip, clip);
  EXPECT_EQ(source.caption, "Count the apples.");
  // The object to hide is the one passed by reference; the overlay, whose name differs only in
  // case, is separate.
  EXPECT_FALSE(stageButton.ActiveSelf());
  EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
}  // namespace launcher
