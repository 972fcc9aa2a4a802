/*
 * Plays a stage's sounds and keeps the background music out of their way. OnStart binds the audio
 * sources by position, and the play methods use those bindings, so it has to run first. The
 * instruction and winner sounds play the clip already on their source and lower the music through
 * the game manager, whereas the drop sounds put a random clip on theirs and leave the music as it
 * is.
 */
#include "templates/dragdrop/drag_drop_puzzle_stage_attribute.h"

#include <string>

#include "engine/core/engine_errors.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/dragdrop/drag_drop_puzzle_game_manager.h"

namespace DragDropPuzzle {

engine::FieldList<DragDropPuzzleStageAttribute> DragDropPuzzleStageAttribute::ContentFields() {
  using S = DragDropPuzzleStageAttribute;
  return {{"correctSounds", &S::correctSounds, "clips for a right drop, one picked at random"},
          {"wrongSounds", &S::wrongSounds, "clips for a wrong drop, one picked at random"}};
}

void DragDropPuzzleStageAttribute::OnStart() {
  engine::World& world = GetWorld();
  const engine::Ref<engine::SceneObject> manager = world.Find("GameManager");
  m_gameManager = manager ? engine::Ref<engine::Component>(manager->GetComponent<DragDropPuzzleGameManager>())
                          : engine::Ref<engine::Component>();
  m_rand = engine::RandomSource();
  const auto sources = Object().GetComponents<engine::AudioSource>();
  // The highest index read below is 4, hence five sources. Their order on the object decides their
  // role, so reordering them swaps the sounds without any error.
  if (sources.size() < 5) {
    throw engine::IndexError("stage " + Object().name + " has " + std::to_string(sources.size()) +
                             " audio sources; it needs five: instruction, winner, (unused), correct, wrong");
  }
  m_instructionSound = sources[0];
  m_winnerSound = sources[1];
  m_correctSound = sources[3];
  m_wrongSound = sources[4];
  world.Log().Info("Game Started");
}

DragDropPuzzleGameManager& DragDropPuzzleStageAttribute::Manager() const {
  auto* manager = dynamic_cast<DragDropPuzzleGameManager*>(m_gameManager.Get());
  if (!manager) throw engine::MissingReferenceError("there is no DragDropPuzzleGameManager on \"GameManager\"");
  return *manager;
}

void DragDropPuzzleStageAttribute::PlayInstructionSound() {
  Manager().LowerVolume();
  engine::AudioSource& source = *m_instructionSound;
  if (!source.clip) return;
  GetWorld().Log().Info("Play Instruction Sound Play Mode Game");
  source.loop = false;
  source.Play();
  // The call returns at once and the routine raises the music later: for a 3 second clip, 3
  // seconds after the start.
  StartRoutine(VolumeInstruction(static_cast<float>(source.ClipLength())));
}

engine::Routine DragDropPuzzleStageAttribute::VolumeInstruction(float audioLength) {
  co_await engine::WaitSeconds(audioLength);
  Manager().NormalVolume();
}

// Unlike the instruction, this starts no routine to raise the music again; the caller gets the
// clip's length to time what follows.
float DragDropPuzzleStageAttribute::PlayWinnerSound() {
  Manager().LowerVolume();
  engine::AudioSource& source = *m_winnerSound;
  if (!source.clip) return 1.0f;
  GetWorld().Log().Info("Play Winner Sound in Win Game");
  source.loop = false;
  source.Play();
  return static_cast<float>(source.ClipLength());
}

std::shared_ptr<const engine::AudioClip> DragDropPuzzleStageAttribute::Pick(
    const std::vector<std::shared_ptr<const engine::AudioClip>>& clips) {
  if (clips.empty()) return nullptr;
  // The size is passed as the upper bound, so this relies on Range leaving that bound out: with 3
  // clips the index must be 0, 1 or 2.
  return clips[static_cast<std::size_t>(m_rand.Range(0, static_cast<int>(clips.size())))];
}

namespace {

// Overwrites whatever clip the source held, so a clip set on the correct or wrong source lasts
// only until the first picked one.
void PlayOnce(engine::AudioSource& source, std::shared_ptr<const engine::AudioClip> clip) {
  source.clip = std::move(clip);
  source.loop = false;
  source.Play();
}

}  // namespace

float DragDropPuzzleStageAttribute::PlayCorrectSound() {
  std::shared_ptr<const engine::AudioClip> clip = Pick(correctSounds);
  // Without clips nothing is played or stopped, and the returned time is the same.
  if (!clip) return 1.0f;
  GetWorld().Log().Info("Play Correct Sound in Correct State Dragging");
  // Cuts off a wrong sound still playing from earlier in the drag, so the two do not overlap.
  m_wrongSound->Stop();
  PlayOnce(*m_correctSound, std::move(clip));
  // A fixed second, whatever the length of the clip picked.
  return 1.0f;
}

float DragDropPuzzleStageAttribute::PlayWrongSound() {
  std::shared_ptr<const engine::AudioClip> clip = Pick(wrongSounds);
  if (!clip) return 1.0f;
  GetWorld().Log().Info("Play Wrong Sound in Wrong State Dragging");
  PlayOnce(*m_wrongSound, std::move(clip));
  return 1.0f;
}

}  // namespace DragDropPuzzle
