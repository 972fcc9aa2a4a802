/*
 * Binds a stage's audio sources by their order on the object and plays them, either with their own
 * clip or with one drawn from a list. OnStart must have run before a Play method, because it fills
 * the four references those methods dereference. For the instruction the game manager's volume is
 * lowered, and a routine restores it once the clip's length has passed.
 */
#include "templates/roulette/roulette_stage_attribute.h"

#include <string>

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/roulette/roulette_game_manager.h"

namespace roulette {

namespace {

// Returns the clip's length in seconds, which callers can use as a waiting time; a source without
// a clip stays untouched and gives 0.
float Replay(engine::AudioSource& source) {
  if (!source.clip) return 0;
  if (source.IsPlaying()) source.Stop();
  source.Play();
  return static_cast<float>(source.clip->Length());
}

}  // namespace

engine::FieldList<RouletteStageAttribute> RouletteStageAttribute::ContentFields() {
  return {{"correctSounds", &RouletteStageAttribute::correctSounds, "clips for a right wheel, one picked at random"},
          {"wrongSounds", &RouletteStageAttribute::wrongSounds, "clips for a wrong wheel, one picked at random"}};
}

void RouletteStageAttribute::OnStart() {
  const auto sources = Object().GetComponents<engine::AudioSource>();
  // The indexes below reach 3, so fewer than four sources would be read past the end; sources
  // beyond the fourth are ignored.
  if (sources.size() < 4) {
    throw engine::IndexError("stage " + Object().name + " has " + std::to_string(sources.size()) +
                             " audio sources; it needs four: instruction, winner, correct, wrong");
  }
  instructionAudio = sources[0];
  winnerAudio = sources[1];
  correctSound = sources[2];
  wrongSound = sources[3];
}

RouletteGameManager* RouletteStageAttribute::Manager() const {
  const engine::Ref<engine::SceneObject> manager = GetWorld().Find("GameManager");
  return manager ? manager->GetComponent<RouletteGameManager>().Get() : nullptr;
}

float RouletteStageAttribute::PlayWinnerAudio() { return Replay(*winnerAudio); }

float RouletteStageAttribute::PlayInstructionAudio() {
  engine::AudioSource& source = *instructionAudio;
  if (!source.clip) return 0;
  if (RouletteGameManager* manager = Manager()) manager->LowerVolume();
  const float length = Replay(source);
  StartRoutine(RestoreVolumeAfter(length));
  return length;
}

engine::Routine RouletteStageAttribute::RestoreVolumeAfter(float seconds) {
  co_await engine::WaitSeconds(seconds);
  if (RouletteGameManager* manager = Manager()) manager->NormalVolume();
}

float RouletteStageAttribute::PlayRandom(const std::vector<std::shared_ptr<const engine::AudioClip>>& clips,
                                         engine::AudioSource& source) {
  // An empty list has no index to draw, so the source is left alone and goes on with whatever it
  // was playing.
  if (clips.empty()) return 0;
  const auto& clip = clips[static_cast<std::size_t>(rand.Range(0, static_cast<int>(clips.size())))];
  if (!clip) return 0;
  if (source.IsPlaying()) source.Stop();
  source.clip = clip;
  source.loop = false;
  source.Play();
  return 0;
}

float RouletteStageAttribute::PlayCorrectSound() { return PlayRandom(correctSounds, *correctSound); }

float RouletteStageAttribute::PlayWrongSound() { return PlayRandom(wrongSounds, *wrongSound); }

}  // namespace roulette
