/*
 * Checks three pieces of stage feedback in small silent worlds: a question's sound that waits for
 * the stage before it to go, hearts that break one by one, and an instruction picture that flips
 * while pressed. Each test builds its own object tree, steps the world so the components start,
 * and then drives them through destruction of a stage, direct calls or pointer hooks.
 */
#include <gtest/gtest.h>

#include "engine/core/dispatcher.h"
#include "engine/core/pointer_event.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "framework/heart_break_animation.h"
#include "framework/instruction.h"
#include "framework/question_sound.h"

namespace framework {
namespace {

engine::WorldOptions Quiet() {
  engine::WorldOptions options;
  options.echoLog = false;
  return options;
}

std::shared_ptr<const engine::AudioClip> Clip() {
  return std::make_shared<engine::AudioClip>("q.wav", "q.wav", 44100, 44100, 1);
}

TEST(QuestionSound, PlaysOnceWhenItsStageComesUpAfterThePreviousHasGone) {
  engine::World world(Quiet());
  engine::SceneObject& container = world.CreateObject("Stage");
  std::vector<engine::AudioSource*> sounds;
  for (const char* name : {"Stage1", "Stage2"}) {
    engine::SceneObject& question = world.CreateObject("Question", &world.CreateObject(name, &container));
    auto& source = question.AddComponent<engine::AudioSource>();
    source.clip = Clip();
    // With playing at start turned off, a sound that is heard can only have been started by the
    // component under test.
    source.playOnStart = false;
    sounds.push_back(&source);
    question.AddComponent<QuestionSound>();
  }
  world.Step();
  EXPECT_FALSE(sounds[0]->IsPlaying()) << "never by itself under Stage1";
  EXPECT_FALSE(sounds[1]->IsPlaying()) << "Stage1 is still there";
  world.Destroy(*world.Find("Stage1"));
  world.Step();  // Stage1 goes at the end of this frame
  world.Step();
  EXPECT_TRUE(sounds[1]->IsPlaying());
  // Stopped by hand, so that a second start during the next five frames would be noticed.
  sounds[1]->Stop();
  for (int i = 0; i < 5; ++i) world.Step();
  EXPECT_FALSE(sounds[1]->IsPlaying()) << "only once";
}

TEST(HeartBreakAnimation, HeartsBreakFromTheHighestNumberDown) {
  engine::World world(Quiet());
  engine::SceneObject& row = world.CreateObject("Hearts");
  std::vector<engine::Animator*> animators;
  for (int i = 1; i <= 3; ++i) {
    auto& animator = world.CreateObject("Heart" + std::to_string(i), &row).AddComponent<engine::Animator>();
    // Every animator begins disabled, so an enabled one marks a heart that has been broken.
    animator.SetEnabled(false);
    animators.push_back(&animator);
  }
  auto& hearts = row.AddComponent<HeartBreakAnimation>();
  world.Step();
  EXPECT_EQ(hearts.currentHeartNum, 3);
  std::vector<int> broken;
  for (int i = 0; i < 3; ++i) {
    hearts.ReduceHeart();
    for (int h = 0; h < 3; ++h) {
      // An animator stays enabled after its heart breaks, so only hearts not yet listed are added.
      // The calls give 3, then 2, then 1; had the first call broken hearts 2 and 3 together, the
      // list would begin with 2 and fail.
      if (animators[static_cast<std::size_t>(h)]->IsEnabled() &&
          std::find(broken.begin(), broken.end(), h + 1) == broken.end()) {
        broken.push_back(h + 1);
      }
    }
  }
  EXPECT_EQ(broken, (std::vector<int>{3, 2, 1}));
  // All three hearts are gone, so a fourth reduction has none to break and throws.
  EXPECT_THROW(hearts.ReduceHeart(), std::out_of_range);
  hearts.ResetHearts();
  EXPECT_EQ(hearts.currentHeartNum, 3);
}

TEST(Instruction, SpritePressShowsTheBackAndPlaysTheStageInstruction) {
  engine::World world(Quiet());
  engine::SceneObject& stage = world.CreateObject("Stage1");
  std::vector<engine::AudioSource*> sources;
  // The stage attribute needs four sources to start, although only the first, the instruction, is
  // given a clip.
  for (int i = 0; i < 4; ++i) {
    sources.push_back(&stage.AddComponent<engine::AudioSource>());
    sources.back()->playOnStart = false;
  }
  sources[0]->clip = Clip();
  stage.AddComponent<StageAttribute>();
  engine::SceneObject& object = world.CreateObject("instruction", &stage);
  auto& front = object.AddComponent<engine::SpriteRenderer>();
  auto& back = world.CreateObject("Back", &object).AddComponent<engine::SpriteRenderer>();
  auto& instruction = object.AddComponent<Instuction::Instruction>();
  world.Step();
  EXPECT_FALSE(back.IsEnabled());
  // The press goes straight to the component's handler, so a default event without a position is
  // enough.
  engine::Hooks::PointerPress(instruction, engine::PointerEvent{});
  EXPECT_FALSE(front.IsEnabled());
  EXPECT_TRUE(back.IsEnabled());
  EXPECT_TRUE(sources[0]->IsPlaying());
  engine::Hooks::PointerRelease(instruction, engine::PointerEvent{});
  EXPECT_TRUE(front.IsEnabled());
  EXPECT_FALSE(back.IsEnabled());
}

}  // namespace
}  // namespace framework
