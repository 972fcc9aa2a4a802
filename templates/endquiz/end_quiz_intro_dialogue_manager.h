#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace endQuizBattle {

/// One speaker of the intro and the lines they say.
struct EndQuizIntroDialogAttribute {
  std::string name;
  std::vector<std::string> sentences;

  static engine::FieldList<EndQuizIntroDialogAttribute> ContentFields() {
    return {{"name", &EndQuizIntroDialogAttribute::name}, {"sentences", &EndQuizIntroDialogAttribute::sentences}};
  }
};

/// One of the alternative intro dialogues.
struct EndQuizIntroDialogOption {
  std::string name;
  std::vector<EndQuizIntroDialogAttribute> dialog;

  static engine::FieldList<EndQuizIntroDialogOption> ContentFields() {
    return {{"name", &EndQuizIntroDialogOption::name}, {"dialog", &EndQuizIntroDialogOption::dialog}};
  }
};

/// The dialogue before the first question: speakers with avatars say their lines, typed out
/// letter by letter. A tap on the text box shows a line being typed whole; the next tap moves on.
class EndQuizIntroDialogueManager : public engine::Component {
 public:
  static constexpr float typingSpeed = 0.07f;

  std::vector<EndQuizIntroDialogOption> dialogOptions;
  std::vector<EndQuizIntroDialogAttribute> introDialog;
  std::deque<EndQuizIntroDialogAttribute> dialogQueue;
  std::deque<std::string> sentencesQueue;
  engine::RoutineHandle typing;
  std::string currentSentence;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> dialogText;
  engine::Ref<engine::Button> dialogButton;
  engine::Ref<engine::Animator> dialogBoxAnim;
  engine::Ref<engine::Animator> pointerAnim;
  engine::Ref<engine::SceneObject> avaCont;
  bool intoDialogFinished = false;

  static engine::FieldList<EndQuizIntroDialogueManager> ContentFields();

  void StartIntroDialog();
  void DisplayNextDialog();
  void DisplayNextSentence();
  void ClickBoxText();
  /// Shows the avatars whose names contain the speaker's name, hides the others.
  void ChangeIntroDialogAva(const std::string& name);

 protected:
  /// Picks one of the dialogues at random and finds the dialogue box's parts.
  void OnStart() override;

 private:
  engine::Routine TypeSentence(std::string sentence);
};

}  // namespace endQuizBattle
