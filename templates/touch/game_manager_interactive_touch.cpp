/*
 * Runs a touch game whose stages are scene objects numbered by name. OnStart resets the stored
 * score, sorts and hides the stages and prepares sounds, pointer and winner board. Answers then
 * raise two counters, and CheckAnswer compares them to decide whether the next stage is shown or,
 * after the last one, the game ends once the winner sound is over. Sounds and winner board are
 * optional, so their uses are guarded.
 */
#include "templates/touch/game_manager_interactive_touch.h"

#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/engine_errors.h"
#include "engine/core/json_record.h"
#include "engine/core/log_stream.h"
#include "engine/core/preference_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/pointer_image.h"
#include "engine/render/sprite_renderer.h"
#include "templates/touch/response_correct.h"

namespace IntTouch {

engine::FieldList<GameManagerInteractiveTouch> GameManagerInteractiveTouch::ContentFields() {
  return {{"defaultCursor", &GameManagerInteractiveTouch::defaultCursor,
           "the pointer's picture; its hot spot is (height / 9, height / 5) pixels from the top left"}};
}

void GameManagerInteractiveTouch::OnStart() {
  engine::World& world = GetWorld();
  scoreContract.score = 0;
  // Overwrites the score kept under this key, so an earlier game's value does not carry over.
  world.Preferences().SetString(State().SCORE_KEY, engine::ToJson(scoreContract));
  SetTemplateType();
  ReadStages();
  const auto sources = Object().GetComponents<engine::AudioSource>();
  // The order of the audio sources on the object decides their roles: the first is the background,
  // the second the winner sound. With a single source the winner stays null.
  audioSourceBackground = sources.size() > 0 ? sources[0] : engine::Ref<engine::AudioSource>();
  audioSourceWinner = sources.size() > 1 ? sources[1] : engine::Ref<engine::AudioSource>();
  if (defaultCursor) {
    const int height = defaultCursor->Height();
    // The divisions are whole-number ones: a picture 64 pixels high gets its hot spot at (7, 12).
    engine::PointerImage::Set(world, defaultCursor, {static_cast<float>(height / 9), static_cast<float>(height / 5)});
  }
  volume = audioSourceBackground && audioSourceBackground->clip ? audioSourceBackground->volume : 1;
  winnerBoard = world.Find("WinnerAnimation");
  if (winnerBoard) {
    if (const auto board = winnerBoard->GetComponent<engine::SpriteRenderer>()) board->SetEnabled(false);
  }
}

void GameManagerInteractiveTouch::SetTemplateType() { GetGameTemplateRecorder().SetTemplateType(templateType); }

namespace {

// Removes each "Stage" from the name and reads what is left as one number, so "Stage12" gives 12.
// Leftover letters or a space, as in "Stage 2", make it throw.
int StageNumberOf(const std::string& name) {
  std::string digits;
  for (std::size_t at = 0; at < name.size();) {
    if (name.compare(at, 5, "Stage") == 0) {
      at += 5;
    } else {
      digits += name[at++];
    }
  }
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    throw std::invalid_argument("the stage name '" + name + "' has no number");
  }
  return number;
}

}  // namespace

void GameManagerInteractiveTouch::ReadStages() {
  const std::vector<engine::Ref<engine::SceneObject>> tagged = GetWorld().FindAllWithTag("Stage");
  // There are as many slots as tagged stages, so the numbers must run from 1 to that count without
  // gaps.
  std::vector<engine::Ref<engine::SceneObject>> list(tagged.size());
  for (const auto& stage : tagged) {
    const int number = StageNumberOf(stage->name);
    if (number < 1 || number > static_cast<int>(list.size())) {
      throw engine::IndexError("the stage '" + stage->name + "' is numbered outside 1.." + std::to_string(list.size()));
    }
    list[static_cast<std::size_t>(number - 1)] = stage;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    // This also catches duplicates: stages numbered 1, 2 and 2 fill two of three slots, and the
    // third is reported as missing.
    if (!list[i]) throw engine::IndexError("no stage is numbered " + std::to_string(i + 1));
  }
  stageList = list;
  for (const auto& stage : stageList) {
    // Hidden stages stay reachable through stageList, which CheckAnswer uses to show them later.
    if (stage->name != "Stage1") stage->SetActive(false);
  }
}

void GameManagerInteractiveTouch::OnFrame() {
  // Looked up again each frame, so the container follows what the scene currently offers. When
  // there is none, maxTrueAnswer keeps its last value.
  listItemTrue = GetWorld().Find("TrueContainer");
  if (listItemTrue) maxTrueAnswer = listItemTrue->ChildCount();
}

void GameManagerInteractiveTouch::IncreaseTrueAnswerCount() {
  ++trueAnswerCount;
  ++answerCount;
}

void GameManagerInteractiveTouch::ReloadSelectedItem() {
  trueAnswerCount = answerCount = 0;
  if (!listItemTrue) return;
  for (const auto& item : listItemTrue->Children()) {
    if (const auto right = item->GetComponent<ResponseCorrect>()) right->ShowInitialState();
  }
}

void GameManagerInteractiveTouch::LowerVolume() {
  if (!audioSourceBackground) return;
  // Computed from the volume remembered at start, so repeated calls do not get quieter: 0.5
  // becomes 0.4 and stays there.
  audioSourceBackground->volume = volume * 0.8f;
  audioSourceBackground->SyncVolume();
}

void GameManagerInteractiveTouch::NormalVolume() {
  if (!audioSourceBackground) return;
  audioSourceBackground->volume = volume;
  audioSourceBackground->SyncVolume();
}

void GameManagerInteractiveTouch::CheckAnswer() {
  // A right answer raises both counters, so they differ once an answer has been counted in
  // answerCount alone; 3 against 4 stops here.
  if (trueAnswerCount != answerCount) return;
  const int stages = static_cast<int>(stageList.size());
  if (stageCount == stages) {
    GetWorld().Log().Info("win");
    if (winnerBoard) {
      if (const auto board = winnerBoard->GetComponent<engine::SpriteRenderer>()) board->SetEnabled(true);
    }
    // Without a winner clip the delay stays zero and the game ends without waiting for a sound.
    double delay = 0;
    if (audioSourceWinner && audioSourceWinner->clip) {
      audioSourceWinner->Play();
      delay = audioSourceWinner->ClipLength();
    }
    StartRoutine(EndGame(delay));
    return;
  }
  trueAnswerCount = answerCount = 0;
  if (stageCount < stages && stages > 1) {
    // Slots are numbered from zero and stages from one, so a stageCount of 1 picks Stage2. The
    // count is raised only afterwards.
    engine::SceneObject& next = *stageList[static_cast<std::size_t>(stageCount)];
    next.SetActive(true);
    ReplaceInstructionButton(next);
  }
  ++stageCount;
}

// Waiting in a routine lets frames go on, so the winner board and sound can play out before
// GameOver.
engine::Routine GameManagerInteractiveTouch::EndGame(double delay) {
  co_await engine::WaitSeconds(delay);
  GetWorld().Log().Info("Quit Game");
  GameOver();
}

}  // namespace IntTouch
