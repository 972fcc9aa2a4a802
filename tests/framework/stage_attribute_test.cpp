/*
 * Checks that a stage's four sounds are tied to its audio sources by component order, and that
 * playing one returns its clip's length. Stage adds the sources first, then the attribute, and
 * collects the exceptions logged while the world steps, so a failed start shows up as a message
 * rather than a crash.
 */
#include "framework/stage_attribute.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace framework {
namespace {

std::shared_ptr<const engine::AudioClip> Clip(double seconds) {
  // One channel at 44100 samples a second: 1.5 seconds becomes 66150 samples.
  return std::make_shared<engine::AudioClip>("s.wav", "s.wav", static_cast<std::int64_t>(seconds * 44100), 44100, 1);
}

struct Stage {
  explicit Stage(int sources) {
    engine::WorldOptions options;
    options.echoLog = false;
    world = std::make_unique<engine::World>(options);
    // The handler holds this, so a Stage must stay where it was built.
    world->Log().AddHandler([this](const std::string& m, const std::string&, engine::LogType t) {
      if (t == engine::LogType::Exception) exceptions.push_back(m);
    });
    engine::SceneObject& object = world->CreateObject("Stage1");
    // Index i in audio is the component index: 0 instruction, 1 winner, 2 correct, 3 wrong.
    for (int i = 0; i < sources; ++i) audio.push_back(&object.AddComponent<engine::AudioSource>());
    attribute = &object.AddComponent<StageAttribute>();
    world->Step();
  }
  std::unique_ptr<engine::World> world;
  std::vector<engine::AudioSource*> audio;
  StageAttribute* attribute = nullptr;
  std::vector<std::string> exceptions;
};

TEST(StageAttribute, PlaysReturnTheSoundLengthInComponentOrder) {
  Stage stage(4);
  for (auto* source : stage.audio) source->playOnStart = false;
  stage.audio[0]->clip = Clip(2);
  stage.audio[1]->clip = Clip(1.5);
  stage.audio[3]->clip = Clip(0.5);
  stage.audio[3]->loop = true;
  EXPECT_FLOAT_EQ(stage.attribute->PlayInstructionAudio(), 2);
  EXPECT_FLOAT_EQ(stage.attribute->PlayWinnerAudio(), 1.5f);
  // Lets the winner sound advance, so that returning the time left instead of the full length
  // would fail below.
  for (int i = 0; i < 30; ++i) stage.world->Step();
  EXPECT_FLOAT_EQ(stage.attribute->PlayWinnerAudio(), 1.5f) << "restarted, full length";
  EXPECT_FLOAT_EQ(stage.attribute->PlayCorrectSound(), 0) << "no clip: the template moves on at once";
  EXPECT_FLOAT_EQ(stage.attribute->PlayWrongSound(), 0.5f);
  EXPECT_FALSE(stage.audio[3]->loop) << "correct and wrong sounds never loop";
  stage.attribute->StopSound();
  for (auto* source : stage.audio) EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(stage.exceptions.empty());
}

TEST(StageAttribute, FewerThanFourSourcesFailAtStart) {
  Stage stage(3);
  ASSERT_EQ(stage.exceptions.size(), 1u);
  // Indexes start at 0, so index 3 is the missing fourth source.
  EXPECT_NE(stage.exceptions[0].find("component index 3"), std::string::npos) << stage.exceptions[0];
}

}  // namespace
}  // namespace framework
