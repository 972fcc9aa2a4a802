/*
 * Checks the countdown timer's label, colour, log message and closing sound, and the showing and
 * hiding of a pop-up. Fixture builds a stage with its four sources and a timer with its label, and
 * steps once before the tests set a start time. The timer moves on only when CountDown is called
 * between world steps, so the tests make both calls themselves, frame by frame.
 */
#include "framework/timer.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "framework/pop_up.h"

namespace framework {
namespace {

struct Fixture {
  Fixture() {
    engine::WorldOptions options;
    options.echoLog = false;
    options.fixedStep = 0.5;  // half-second frames
    world = std::make_unique<engine::World>(options);
    // Keeps messages of every type, because the time-up message is looked up among them later.
    world->Log().AddHandler([this](const std::string& m, const std::string&, engine::LogType) { log.push_back(m); });
    engine::SceneObject& stage = world->CreateObject("Stage1");
    for (int i = 0; i < 4; ++i) stage.AddComponent<engine::AudioSource>().playOnStart = false;
    auto& attribute = stage.AddComponent<StageAttribute>();
    engine::SceneObject& object = world->CreateObject("Timer");
    auto& sound = object.AddComponent<engine::AudioSource>();
    sound.playOnStart = false;
    sound.clip = std::make_shared<engine::AudioClip>("up.wav", "up.wav", 44100, 44100, 1);
    label = &world->CreateObject("TimerText", &object).AddComponent<engine::Text>();
    // White, so that the change to red below ten seconds can be told from the colour the scene
    // gave.
    label->color = {1, 1, 1, 1};
    timer = &object.AddComponent<timer::Timer>();
    world->Step();
    timer->stageAttribute = engine::Ref<StageAttribute>(attribute);
  }
  std::unique_ptr<engine::World> world;
  engine::Text* label = nullptr;
  timer::Timer* timer = nullptr;
  std::vector<std::string> log;
};

TEST(Timer, CountsDownShowingWholeSecondsPlusOneAndEndsAFrameAfterZero) {
  Fixture f;
  f.timer->SetStartTime(5);
  std::vector<std::string> shown;
  // The limit of 20 ends the loop even if the timer never stops.
  while (f.timer->timeIsRunning && shown.size() < 20) {
    f.timer->CountDown();
    shown.push_back(f.label->text);
    f.world->Step();
  }
  // The label shows the whole seconds left plus one. 5.0 gives 00:06, 4.5 and 4.0 both give 00:05,
  // and so on to 0.5, which gives 00:01. The eleventh call finds nothing left, shows 00:00 and
  // ends the run.
  EXPECT_EQ(shown, (std::vector<std::string>{"00:06", "00:05", "00:05", "00:04", "00:04", "00:03", "00:03", "00:02",
                                             "00:02", "00:01", "00:00"}));
  EXPECT_EQ(f.label->color, (engine::Color{1, 0, 0, 1})) << "red below ten seconds";
  EXPECT_NE(std::find(f.log.begin(), f.log.end(), "Time has run out!"), f.log.end());
  EXPECT_TRUE(f.timer->TimeUpSound->IsPlaying());
  EXPECT_FLOAT_EQ(f.timer->TimeRemaining(), 0);
}

TEST(Timer, LongTimesAndStopping) {
  Fixture f;
  f.timer->SetStartTime(125);
  f.timer->CountDown();
  // 125 seconds plus one is 126, that is two minutes and six seconds.
  EXPECT_EQ(f.label->text, "02:06");
  EXPECT_EQ(f.label->color, (engine::Color{1, 1, 1, 1})) << "the scene's colour above ten seconds";
  f.timer->SetStartTime(42.7f);
  f.timer->StopTimer();
  // 42.7 is cut to 42 and raised by one. Stopping keeps the exact remainder, fraction included.
  EXPECT_EQ(f.label->text, "00:43");
  EXPECT_FALSE(f.timer->timeIsRunning);
  EXPECT_FLOAT_EQ(f.timer->TimeRemaining(), 42.7f);
}

TEST(PopUp, ShowsAndHidesItselfAndItsButton) {
  engine::WorldOptions options;
  options.echoLog = false;
  engine::World world(options);
  engine::SceneObject& object = world.CreateObject("PopUp");
  object.AddComponent<engine::Image>();
  engine::SceneObject& button = world.CreateObject("PopUpButton", &object);
  auto& image = button.AddComponent<engine::Image>();
  button.AddComponent<engine::Button>();
  auto& popUp = object.AddComponent<popUp::PopUp>();
  popUp.InitializePopUp();
  // Both objects carry an image; the button must be tied to its own, not to the pop-up's.
  EXPECT_EQ(popUp.popUpButton->targetGraphic.Get(), &image);
  popUp.HidePopUp();
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_FALSE(button.ActiveSelf());
  popUp.ShowPopUp();
  EXPECT_TRUE(world.Find("PopUpButton"));
}

}  // namespace
}  // namespace framework
