/*
 * Checks a loaded scene for the objects and components the speech game relies on, and records what
 * is missing as content issues. `CheckSpeechContract` looks for the game manager and, if there is
 * one, has a `SpeechChecker` go through the stages, the speech marker and the panel. The checker's
 * helpers report a problem themselves and return null or false, so the callers just skip the
 * checks that depend on the missing part and one run can list many problems.
 */
#include "templates/speech/speech_contract.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/stage_attribute.h"
#include "templates/speech/speech_to_text_attribute.h"
#include "templates/speech/speech_to_text_game_manager.h"
#include "templates/speech/speech_to_text_stage_attribute.h"

namespace SpeechToText {

namespace {

// The first object of that name in hierarchy order, as a search by name meets it.
const engine::SceneObject* Named(const engine::SceneObject& object, std::string_view name) {
  // An object is tested before its children, and each child's whole subtree before the next
  // sibling. A deep match under the first child therefore wins over a direct second child.
  if (object.name == name) return &object;
  for (const auto& child : object.Children()) {
    if (const engine::SceneObject* found = Named(*child, name)) return found;
  }
  return nullptr;
}

template <class T>
const engine::SceneObject* Holder(const engine::SceneObject& object) {
  // Searches in the same order as `Named`, but by component type instead of name.
  if (object.GetComponent<T>()) return &object;
  for (const auto& child : object.Children()) {
    if (const engine::SceneObject* found = Holder<T>(*child)) return found;
  }
  return nullptr;
}

class SpeechChecker {
 public:
  SpeechChecker(const engine::Scene& scene, std::string_view file, engine::ContentIssues& issues)
      : m_scene(scene), m_file(file), m_issues(issues) {}

  // Goes on after each problem; only the checks inside a missing object are left out.
  void Run(const engine::SceneObject& managerObject) {
    if (managerObject.name != "GameManager") {
      Error(managerObject, "holds the SpeechToTextGameManager but is not named \"GameManager\", where the speech panel looks for it");
    }
    if (const engine::SceneObject* stages = Find("Stage", managerObject, "the stages")) {
      for (const auto& stage : stages->Children()) Stage(*stage);
    }
    Find("SpeechToText", managerObject, "the marker that makes the launcher add the speech handler");
    if (const engine::SceneObject* panel = Find("Speech", managerObject, "the speech panel")) Panel(*panel);
  }

 private:
  void Error(const engine::SceneObject& object, const std::string& message) {
    m_issues.Error(m_file, object.Path(), {}, message);
  }

  const engine::SceneObject* Find(std::string_view name, const engine::SceneObject& asker, const char* what) {
    const engine::SceneObject* found = nullptr;
    // Roots are tried in scene order and the first match is final, even if a later object of the
    // same name would pass the checks.
    for (const auto& root : m_scene.Roots()) {
      if ((found = Named(*root, name))) break;
    }
    if (!found) {
      Error(asker, "the game needs an object \"" + std::string(name) + "\" (" + what + ")");
      return nullptr;
    }
    // Walks from the object up to its root, because one inactive ancestor is enough to hide it.
    // The issue is reported once, against the object itself, which is still returned so that its
    // contents are checked too.
    for (const engine::SceneObject* at = found; at; at = at->Parent().Get()) {
      if (!at->ActiveSelf()) {
        Error(*found, "is saved inactive (or under an inactive parent), so the game cannot find it by name");
        break;
      }
    }
    return found;
  }

  const engine::SceneObject* Child(const engine::SceneObject& object, const std::string& name, const char* why) {
    const engine::Ref<engine::SceneObject> child = object.FindChild(name);
    if (!child) Error(object, "needs a child \"" + name + "\" (" + why + ")");
    return child.Get();
  }

  template <class T>
  bool Needs(const engine::SceneObject& object, const char* what) {
    // The result lets a caller chain a check that only makes sense when the component is there.
    if (object.GetComponent<T>()) return true;
    Error(object, std::string("needs a ") + what);
    return false;
  }

  void Stage(const engine::SceneObject& stage) {
    // The sounds are counted only if the `StageAttribute` exists, so a stage without one gets a
    // single issue for both. With the attribute, three sources are reported and four pass.
    if (Needs<framework::StageAttribute>(stage, "StageAttribute (its winner and wrong sounds)") &&
        stage.GetComponents<engine::AudioSource>().size() < 4) {
      Error(stage, "needs four AudioSources for its StageAttribute: instruction, winner, correct, wrong");
    }
    if (const engine::SceneObject* label = Child(stage, "QuestionText", "the sentence's label")) Needs<engine::Text>(*label, "Text");
    const SpeechToTextStageAttribute* sentence = stage.GetComponent<SpeechToTextStageAttribute>().Get();
    if (!sentence) {
      Error(stage, "needs a SpeechToTextStageAttribute (the sentence to read)");
      return;
    }
    const std::string& words = sentence->answerWords;
    if (words.empty()) {
      // The empty case has to come first, since `front` and `back` need at least one character.
      // After it, " cat", "cat " and "a  cat" with two blanks are warned about, while "a cat"
      // passes.
      Error(stage, "has an empty answerWords: there is nothing to read");
    } else if (words.front() == ' ' || words.back() == ' ' || words.find("  ") != std::string::npos) {
      m_issues.Warning(m_file, stage.Path(), "answerWords",
                       "\"" + words + "\" has blanks at an end or two in a row; recognised speech never has, so the stage "
                                      "cannot be won");
    }
  }

  void Panel(const engine::SceneObject& panel) {
    const SpeechToTextAttribute* attribute = panel.GetComponent<SpeechToTextAttribute>().Get();
    // Without the attribute the rest of the panel is not examined, so its other problems show up
    // only once this one is solved.
    if (!attribute) {
      Error(panel, "needs a SpeechToTextAttribute");
      return;
    }
    Needs<engine::AudioSource>(panel, "AudioSource (the result-received sound; its clip may be empty)");
    if (const engine::SceneObject* button = Child(panel, "AnswerButton", "pressed to start listening")) {
      Needs<engine::Button>(*button, "Button");
      Needs<engine::AudioSource>(*button, "AudioSource (the click sound; its clip may be empty)");
      // Repeats the search by name over the whole scene and compares objects, not names. The
      // panel's own button lies under one of the roots, so `first` is set by the end of the loop;
      // an "AnswerButton" met earlier in the hierarchy is the one reported.
      const engine::SceneObject* first = nullptr;
      for (const auto& root : m_scene.Roots()) {
        if ((first = Named(*root, "AnswerButton"))) break;
      }
      if (first != button) Error(*first, "is found before Speech/AnswerButton, so the speech handler would listen to it");
    }
    if (const engine::SceneObject* visualizer = Child(panel, "Visualizer", "the loudness bars")) {
      // Too few bars do not stop the loop: the ones that exist are still checked, each for both
      // components.
      if (visualizer->ChildCount() < 3) Error(*visualizer, "needs three bars or more as its children");
      for (const auto& bar : visualizer->Children()) {
        Needs<engine::RectTransform>(*bar, "RectTransform");
        Needs<engine::Image>(*bar, "Image");
      }
    }
    // The number of gains does not follow the number of bars: a visualizer with five bars still
    // needs exactly three.
    if (attribute->barsSensitivity.size() != 3) {
      m_issues.Error(m_file, panel.Path(), "barsSensitivity", "needs exactly three gains, one per moving bar");
    }
  }

  // The scene, the file name and the issue list are borrowed, so they must outlive the checker.
  const engine::Scene& m_scene;
  std::string_view m_file;
  engine::ContentIssues& m_issues;
};

}  // namespace

void CheckSpeechContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  // Content without a scene raises no issue here, nor does a scene without a
  // `SpeechToTextGameManager`.
  if (!content.scene) return;
  for (const auto& root : content.scene->Roots()) {
    if (const engine::SceneObject* manager = Holder<SpeechToTextGameManager>(*root)) {
      SpeechChecker(*content.scene, file, issues).Run(*manager);
      // Only the first manager in hierarchy order is checked; a second one goes unreported.
      return;
    }
  }
}

}  // namespace SpeechToText
