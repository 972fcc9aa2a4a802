/*
 * Turns staying on a platform into picking its letter, and judges the picks against the stage's
 * word. OnStart collects the manager, stage, label and row. Each frame then finds the platform
 * under the character, lets a timer run down while it stays the same, and hands its letter to the
 * judging, which extends the answer or counts a mistake. The colours are redone last, so a verdict
 * shows in the frame that reached it.
 */
#include "templates/platformer/platformer_answer_checker.h"

#include "engine/core/engine_errors.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "templates/platformer/platformer_letters.h"

namespace platformer {

namespace {

// The letter a platform carries: the text of its first child's label.
const engine::Text* LetterLabel(const engine::SceneObject& platform) {
  if (platform.ChildCount() == 0) return nullptr;
  return platform.ChildAt(0).GetComponent<engine::Text>().Get();
}

}  // namespace

engine::FieldList<PlatformerAnswerChecker> PlatformerAnswerChecker::ContentFields() {
  return {{"value", &PlatformerAnswerChecker::value, "the word to spell, letter by letter"}};
}

// The table is built on the first call, on top of the base's entries, and shared by all instances.
// CallLater names NextStage by the string bound here, so a rename must change both.
const engine::MethodTable& PlatformerAnswerChecker::Methods() const {
  static const engine::MethodTable table(Component::Methods(),
                                         {{"NextStage", engine::MethodTable::Bind(&PlatformerAnswerChecker::NextStage)}});
  return table;
}

void PlatformerAnswerChecker::OnStart() {
  engine::SceneObject& self = Object();
  const engine::Ref<engine::SceneObject> manager = GetWorld().Find("GameManager");
  if (manager) gameManager = manager->GetComponent<PlatformerGameManager>();
  if (!gameManager) throw engine::MissingReferenceError("platformer: no PlatformerGameManager on an object \"GameManager\"");
  const engine::Ref<engine::SceneObject> stage = self.Parent();
  if (stage) stageAttribute = stage->GetComponent<framework::StageAttribute>();
  if (!stageAttribute) throw engine::MissingReferenceError("platformer: " + self.Path() + " is not on a stage with a StageAttribute");
  answerText = self.GetComponentInChildren<engine::Text>();
  if (!answerText) throw engine::MissingReferenceError("platformer: " + self.Path() + " has no label for the letters picked");
  platformerContainer = stage->FindChild("PlatformerItems");
  if (!platformerContainer) throw engine::MissingReferenceError("platformer: stage " + stage->name + " has no \"PlatformerItems\"");
  platformerController = platformerContainer->GetComponent<PlatformerItemsController>();
  if (!platformerController) {
    throw engine::MissingReferenceError("platformer: " + platformerContainer->Path() + " has no PlatformerItemsController");
  }
  ItemsContainer = platformerContainer->FindChild("Items");
  const engine::Ref<PlatformerItemsAttribute> row =
      ItemsContainer ? ItemsContainer->GetComponent<PlatformerItemsAttribute>() : engine::Ref<PlatformerItemsAttribute>();
  if (!row) throw engine::MissingReferenceError("platformer: " + platformerContainer->Path() + " has no \"Items\" with a PlatformerItemsAttribute");
  platformPrefabWidth = row->PlatformPrefabWidth;
  platformItems = row->items;
  // Set before CheckPlatforms, so that a fault thrown there is reported while OnFrame keeps
  // running; the throws above leave m_ready false and OnFrame returns at once.
  m_ready = true;
  CheckPlatforms();
}

void PlatformerAnswerChecker::CheckPlatforms() const {
  // Counts the letters of the row's own word, not of `value`. Fewer platforms than letters throw,
  // as 2 platforms for "CAT" would; more of them pass.
  const std::size_t letters = Letters(ItemsContainer->GetComponent<PlatformerItemsAttribute>()->word).size();
  if (platformItems.size() < letters) {
    throw engine::IndexError("platformer: " + ItemsContainer->Path() + " lists " + std::to_string(platformItems.size()) +
                             " platforms for the " + std::to_string(letters) + " letters of its word");
  }
  for (const auto& platform : platformItems) {
    if (!platform) throw engine::MissingReferenceError("platformer: " + ItemsContainer->Path() + " lists a platform that is not there");
    if (!platform->GetComponent<engine::Image>() || !LetterLabel(*platform)) {
      throw engine::MissingReferenceError("platformer: platform " + platform->Path() +
                                          " needs an Image and a first child with its letter's label");
    }
  }
}

engine::Ref<engine::SceneObject> PlatformerAnswerChecker::PlatformCheck() const {
  const float w = platformPrefabWidth;
  // The row is taken as centred on XPlatformPosition. With w = 100 and three platforms d is -150,
  // so the spans are -150 to -50, -50 to 50 and 50 to 150; p = 20 gives index 1, while p = -50
  // gives none because both comparisons are strict.
  const float d = -w * static_cast<float>(platformItems.size()) / 2;
  const float p = platformerController->XCharacterPosition - platformerController->XPlatformPosition;
  for (std::size_t k = 0; k < platformItems.size(); ++k) {
    const float left = d + static_cast<float>(k) * w;
    if (left < p && p < left + w) return platformItems[k];
  }
  return {};
}

void PlatformerAnswerChecker::OnFrame() {
  if (!m_ready) return;
  const engine::Ref<engine::SceneObject> under = PlatformCheck();
  // A change, also to or from no platform, restarts the wait and forgets the last judgement, so a
  // letter can be picked again after leaving its platform. Moving about within one platform does
  // not restart it.
  if (under.Get() != activePlatform.Get()) {
    activePlatform = under;
    isAnswering = true;
    previousAnswer = nullptr;
    answerTimer = answerTimerDuration;
  } else if (activePlatform.Get() == previousAnswer.Get() || !isAnswering) {
    // Reached when this platform was already judged, or when there is none: both references are
    // then empty, so the judging below never meets an empty activePlatform.
    isAnswering = false;
  } else if (answerTimer >= 0) {
    answerTimer -= GetWorld().GetTime().deltaTime;
  } else if (!hasWon) {
    // Marked judged first, so that a fault in the judging is reported once, not every frame.
    previousAnswer = activePlatform;
    const engine::Text* label = LetterLabel(*activePlatform);
    if (!label) throw engine::MissingReferenceError("platformer: platform " + activePlatform->Path() + " has no letter label");
    AnswerCheck(label->text);
  }
  PlatformMarker();
}

void PlatformerAnswerChecker::AnswerCheck(const std::string& newAnswer) {
  const std::vector<std::string> letters = Letters(value);
  // The number of letters already right is the index of the one expected: with value "CAT" and
  // answer "CA", next is 2 and "T" is wanted; picking it makes 3 == 3 and wins. An empty value
  // throws on the first pick.
  const std::size_t next = Letters(answer).size();
  if (next >= letters.size()) {
    throw engine::IndexError("platformer: the word '" + value + "' has no letter " + std::to_string(next + 1) + " to pick");
  }
  engine::LogStream& log = GetWorld().Log();
  if (newAnswer == letters[next]) {
    answer += letters[next];
    answerText->text = answer;
    log.Info("Correct!!");
    stageAttribute->PlayCorrectSound();
    isCorrectPlatform = true;
    if (next + 1 == letters.size()) {
      // From here on OnFrame judges no more letters, so nothing is picked past the end of the word
      // while NextStage is pending.
      hasWon = true;
      log.Info("Win!!");
      CallLater("NextStage", stageAttribute->PlayWinnerAudio());
    }
  } else {
    log.Info("Wrong!!");
    isCorrectPlatform = false;
    stageAttribute->PlayWrongSound();
    gameManager->AddFalseCount();
  }
}

void PlatformerAnswerChecker::PlatformMarker() {
  for (const auto& platform : platformItems) {
    const engine::Ref<engine::Image> image = platform ? platform->GetComponent<engine::Image>() : engine::Ref<engine::Image>();
    if (!image) continue;  // reported at start
    engine::Color color{1, 1, 1, 1};
    if (platform.Get() == activePlatform.Get()) {
      if (activePlatform.Get() != previousAnswer.Get()) {
        color = {0.5f, 0.5f, 0.5f, 1};
      } else {
        color = isCorrectPlatform ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
      }
    }
    image->color = color;
  }
}

void PlatformerAnswerChecker::NextStage() { gameManager->NextStage(); }

}  // namespace platformer
