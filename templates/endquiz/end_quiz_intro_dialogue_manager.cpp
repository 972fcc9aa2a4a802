/*
 * Plays one randomly picked dialogue using two queues, one of speakers and one of the current
 * speaker's sentences. OnStart must run before StartIntroDialog, as it picks the dialogue, empties
 * the queues and finds the labels. DisplayNextSentence and DisplayNextDialog then call each other
 * until both queues are empty, which sets intoDialogFinished and deactivates the object. A
 * non-empty currentSentence marks a line still being typed, and ClickBoxText relies on it to tell
 * the two kinds of tap apart.
 */
#include "templates/endquiz/end_quiz_intro_dialogue_manager.h"

#include <stdexcept>

#include "engine/core/random_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "templates/endquiz/scene_lookup.h"

namespace endQuizBattle {

namespace {

// Bytes of the UTF-8 sequence that starts at `at` (1 for a stray byte), within the text.
std::size_t SequenceLength(const std::string& text, std::size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  // The lead byte gives the expected length: 0xC3, which starts "é", falls below 0xE0 and gives 2.
  // The loop below stops early at a byte that is not a continuation, and the result is at least 1,
  // so TypeSentence keeps advancing.
  std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  std::size_t end = at + 1;
  while (end < text.size() && end < at + length && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

}  // namespace

engine::FieldList<EndQuizIntroDialogueManager> EndQuizIntroDialogueManager::ContentFields() {
  return {{"dialogOptions", &EndQuizIntroDialogueManager::dialogOptions, "the intro dialogues; one is played at random"}};
}

void EndQuizIntroDialogueManager::OnStart() {
  if (dialogOptions.empty()) throw std::runtime_error("endquiz: " + Object().Path() + " has no dialogOptions");
  const int pick = GetWorld().Random().Range(0, static_cast<int>(dialogOptions.size()));
  introDialog = dialogOptions[static_cast<std::size_t>(pick)].dialog;
  dialogQueue.clear();
  sentencesQueue.clear();
  engine::SceneObject& box = Child(Object(), "DialogBox");
  dialogBoxAnim = box.GetComponent<engine::Animator>();
  engine::SceneObject& textBox = Child(box, "TextBox");
  nameText = Child(Child(textBox, "Name"), "Text").GetComponent<engine::Text>();
  dialogText = Child(textBox, "Text").GetComponent<engine::Text>();
  dialogButton = textBox.GetComponent<engine::Button>();
  // The listener holds a Ref instead of a raw pointer, so a click that arrives after this
  // component is gone does nothing.
  const engine::Ref<EndQuizIntroDialogueManager> self(*this);
  dialogButton->AddListener([self] {
    if (EndQuizIntroDialogueManager* manager = self.Get()) manager->ClickBoxText();
  });
  avaCont = Child(box, "Ava");
  pointerAnim = Child(textBox, "Pointer").GetComponent<engine::Animator>();
}

void EndQuizIntroDialogueManager::StartIntroDialog() {
  for (const EndQuizIntroDialogAttribute& speaker : introDialog) dialogQueue.push_back(speaker);
  DisplayNextDialog();
}

void EndQuizIntroDialogueManager::DisplayNextDialog() {
  if (dialogQueue.empty()) {
    intoDialogFinished = true;
    Object().SetActive(false);
    return;
  }
  // A copy, because pop_front destroys the queue's own element while the name and sentences are
  // still needed.
  const EndQuizIntroDialogAttribute speaker = dialogQueue.front();
  dialogQueue.pop_front();
  nameText->text = speaker.name;
  ChangeIntroDialogAva(speaker.name);
  sentencesQueue.assign(speaker.sentences.begin(), speaker.sentences.end());
  DisplayNextSentence();
}

void EndQuizIntroDialogueManager::ChangeIntroDialogAva(const std::string& name) {
  for (const engine::Ref<engine::SceneObject>& avatar : avaCont->Children()) {
    if (const engine::Ref<engine::Image> image = avatar->GetComponent<engine::Image>()) {
      image->SetEnabled(avatar->name.find(name) != std::string::npos);
    }
  }
}

void EndQuizIntroDialogueManager::DisplayNextSentence() {
  // A speaker without sentences lands here straight away and is passed over for the next one.
  if (sentencesQueue.empty()) {
    dialogBoxAnim->SetTrigger("Pop");
    DisplayNextDialog();
    return;
  }
  pointerAnim->SetBool("pointerActive", false);
  currentSentence = sentencesQueue.front();
  sentencesQueue.pop_front();
  typing = StartRoutine(TypeSentence(currentSentence));
}

// Taken by value so the routine owns its text across the waits, even when currentSentence is
// cleared or replaced meanwhile.
engine::Routine EndQuizIntroDialogueManager::TypeSentence(std::string sentence) {
  dialogText->text.clear();
  // Letter by letter: a letter is a whole UTF-8 sequence.
  for (std::size_t at = 0; at < sentence.size();) {
    const std::size_t length = SequenceLength(sentence, at);
    dialogText->text += sentence.substr(at, length);
    at += length;
    co_await engine::WaitSeconds(typingSpeed);
  }
  pointerAnim->SetBool("pointerActive", true);
  currentSentence.clear();
}

void EndQuizIntroDialogueManager::ClickBoxText() {
  if (currentSentence.empty()) {
    DisplayNextSentence();
    return;
  }
  // Typing has to stop before the whole line is shown, or the routine would go on appending
  // letters to it.
  StopRoutine(typing);
  pointerAnim->SetBool("pointerActive", true);
  dialogText->text = currentSentence;
  currentSentence.clear();
}

}  // namespace endQuizBattle
