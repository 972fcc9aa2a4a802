/*
 * Plays a stage's question once by itself and again on each press. OnStart takes the stage name
 * from the parent and works out both scales; OnFrame waits for the previous stage to go.
 */
#include "framework/question_sound.h"

#include "engine/core/text_format.h"
#include "engine/core/world.h"

namespace framework {

void QuestionSound::OnStart() {
  questionSound = Object().GetComponent<engine::AudioSource>();
  // True means the automatic play is still to come; OnFrame sets it to false once it has played.
  isPlayed = true;
  stageName = Object().Parent()->name;
  initialScale = GetTransform().LocalScale();
  activeScale = {initialScale.x + 0.07f, initialScale.y + 0.07f, initialScale.z};
}

void QuestionSound::OnFrame() {
  const int number = engine::ParseInt32(engine::RemoveAll(stageName, "Stage"));
  // "Stage3" waits for as long as an object named "Stage2" can be found.
  if (GetWorld().Find("Stage" + std::to_string(number - 1)) || stageName == "Stage1") return;
  if (!questionSound->clip || !isPlayed) return;
  questionSound->Play();
  isPlayed = false;
}

void QuestionSound::OnPointerPress(const engine::PointerEvent&) {
  engine::AudioSource& sound = *questionSound;
  if (sound.clip) {
    if (sound.IsPlaying()) sound.Stop();
    sound.Play();
  }
  GetTransform().SetLocalScale(activeScale);
}

void QuestionSound::OnPointerRelease(const engine::PointerEvent&) { GetTransform().SetLocalScale(initialScale); }

}  // namespace framework
