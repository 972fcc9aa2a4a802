/*
 * Checks a loaded scene against the names, components and counts that the platformer's classes
 * look up when they start, and records each finding instead of throwing. The entry function at the
 * end finds the manager and the object "Stage", then runs one checker over each child of it.
 * Within a stage the platforms are read first, because the word to spell is compared afterwards
 * with the letters gathered from their labels. A finding ends a check only where nothing is left
 * to look at, so one run can report several.
 */
#include "templates/platformer/platformer_contract.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/stage_attribute.h"
#include "templates/platformer/platformer_answer_checker.h"
#include "templates/platformer/platformer_button_left.h"
#include "templates/platformer/platformer_button_right.h"
#include "templates/platformer/platformer_game_manager.h"
#include "templates/platformer/platformer_items_attribute.h"
#include "templates/platformer/platformer_items_controller.h"
#include "templates/platformer/platformer_letters.h"

namespace platformer {

namespace {

// Searches depth first, the object itself before its children, so the first match in tree order
// wins. Null means there is none in the whole subtree.
template <class T>
const T* Find(const engine::SceneObject& object) {
  if (const T* own = object.GetComponent<T>().Get()) return own;
  for (const auto& child : object.Children()) {
    if (const T* found = Find<T>(*child)) return found;
  }
  return nullptr;
}

// Same walk as Find, by exact name; of several matches the first is returned.
const engine::SceneObject* Named(const engine::SceneObject& object, std::string_view name) {
  if (object.name == name) return &object;
  for (const auto& child : object.Children()) {
    if (const engine::SceneObject* found = Named(*child, name)) return found;
  }
  return nullptr;
}

// Checks stages one by one. It keeps only a view of the file name and a reference to the issues,
// so it must not outlive the caller's arguments.
class PlatformerChecker {
 public:
  PlatformerChecker(std::string_view file, engine::ContentIssues& issues) : m_file(file), m_issues(issues) {}

  void Stage(const engine::SceneObject& stage) {
    if (!stage.GetComponent<framework::StageAttribute>()) Error(stage, "needs a StageAttribute (its correct, wrong and winner sounds)");
    if (stage.GetComponents<engine::AudioSource>().size() < 4) Error(stage, "needs four AudioSources: instruction, winner, correct, wrong");
    const engine::SceneObject* items = stage.FindChild("PlatformerItems").Get();
    std::vector<std::string> platformLetters;
    if (!items) {
      Error(stage, "needs a child \"PlatformerItems\" (the platforms and the character)");
    } else {
      // Fills platformLetters, so it must run before the checkers below are compared with it.
      Controller(stage, *items, platformLetters);
    }
    int checkers = 0;
    // Only direct children are looked at, as PlatformerAnswerChecker::OnStart takes its own parent
    // for the stage.
    for (const auto& child : stage.Children()) {
      if (const PlatformerAnswerChecker* checker = child->GetComponent<PlatformerAnswerChecker>().Get()) {
        ++checkers;
        // Null tells Checker that there were no platforms to read, which skips the letter
        // comparison and spares an error for each letter of the word.
        Checker(*child, *checker, items ? &platformLetters : nullptr);
      }
    }
    if (checkers == 0) Error(stage, "needs a child with a PlatformerAnswerChecker (the word to spell)");
    Buttons<PlatformerButtonLeft>(stage, "PlatformerButtonLeft");
    Buttons<PlatformerButtonRight>(stage, "PlatformerButtonRight");
  }

  void Error(const engine::SceneObject& object, const std::string& message) { m_issues.Error(m_file, object.Path(), {}, message); }
  void Warning(const engine::SceneObject& object, const std::string& message) {
    m_issues.Warning(m_file, object.Path(), {}, message);
  }

 private:
  void Controller(const engine::SceneObject& stage, const engine::SceneObject& items, std::vector<std::string>& letters) {
    const PlatformerItemsController* controller = items.GetComponent<PlatformerItemsController>().Get();
    if (!controller) Error(items, "needs a PlatformerItemsController (it walks the character)");
    const engine::SceneObject* row = items.FindChild("Items").Get();
    const PlatformerItemsAttribute* attribute = row ? row->GetComponent<PlatformerItemsAttribute>().Get() : nullptr;
    if (!attribute) {
      Error(items, "needs a child \"Items\" with a PlatformerItemsAttribute (the platforms)");
    } else {
      Row(*row, *attribute, letters);
    }
    const engine::SceneObject* character = nullptr;
    for (const auto& child : items.Children()) {
      if (engine::Contains(child->name, "Actor")) {
        character = child.Get();
        break;
      }
    }
    if (!character) {
      Error(items, "needs the character, a child whose name contains \"Actor\"");
    } else {
      Character(*character);
    }
    if (controller && controller->parallax) {
      const engine::SceneObject* background = stage.FindChild("Background").Get();
      if (!background) {
        Error(stage, "needs a child \"Background\" with \"frontImage\" and \"backImage\" (parallax is on)");
      } else {
        for (const char* layer : {"frontImage", "backImage"}) {
          const engine::SceneObject* found = background->FindChild(layer).Get();
          if (!found || !found->GetComponent<engine::RectTransform>()) {
            Error(*background, std::string("needs a child \"") + layer + "\" with a RectTransform (parallax is on)");
          }
        }
      }
    }
  }

  void Row(const engine::SceneObject& row, const PlatformerItemsAttribute& attribute, std::vector<std::string>& letters) {
    if (!row.GetComponent<engine::RectTransform>()) Error(row, "needs a RectTransform (the row scrolls by it)");
    // Written as a negation so that a NaN width fails as well as 0 and negative ones.
    // PlatformCheck builds its spans from this width, and with 0 no position lies strictly inside
    // one.
    if (!(attribute.PlatformPrefabWidth > 0)) Error(row, "PlatformPrefabWidth must be above 0 (the width of one platform)");
    // For the word "CAT" two platforms are an error, since CheckPlatforms throws for them at
    // start, and four are only a warning.
    const std::size_t wanted = Letters(attribute.word).size();
    if (attribute.items.size() < wanted) {
      Error(row, "lists " + std::to_string(attribute.items.size()) + " platforms for the " + std::to_string(wanted) +
                     " letters of its word '" + attribute.word + "'");
    } else if (attribute.items.size() > wanted) {
      Warning(row, "lists " + std::to_string(attribute.items.size()) + " platforms for the " + std::to_string(wanted) +
                       " letters of its word '" + attribute.word + "'; the walking range follows the word");
    }
    for (const auto& platform : attribute.items) {
      if (!platform) {
        Error(row, "items lists a platform that is not in the scene");
        continue;
      }
      if (!platform->GetComponent<engine::Image>()) Error(*platform, "needs an Image (its colour marks the letter judged)");
      const engine::Text* label =
          platform->ChildCount() > 0 ? platform->ChildAt(0).GetComponent<engine::Text>().Get() : nullptr;
      if (!label) {
        Error(*platform, "needs a first child with a Text, its letter");
      } else {
        // Labels are kept as they stand, duplicates included; Checker only asks whether a letter
        // is present.
        letters.push_back(label->text);
      }
    }
  }

  void Character(const engine::SceneObject& character) {
    if (!character.GetComponent<engine::RectTransform>()) Error(character, "needs a RectTransform (it walks by it)");
    const engine::Animator* animator = character.GetComponent<engine::Animator>().Get();
    if (!animator) {
      Error(character, "needs an Animator with a float parameter \"speed\" (1 while walking)");
      return;
    }
    // Both name and type must match; a "speed" of another type is reported like a missing one.
    const bool hasSpeed = std::any_of(animator->parameters.begin(), animator->parameters.end(), [](const auto& parameter) {
      return parameter.name == "speed" && parameter.type == engine::AnimatorParameterType::Float;
    });
    if (!hasSpeed) Error(character, "its Animator needs a float parameter \"speed\" (1 while walking)");
  }

  void Checker(const engine::SceneObject& object, const PlatformerAnswerChecker& checker,
               const std::vector<std::string>* platformLetters) {
    if (!Find<engine::Text>(object)) Error(object, "needs a Text in its children (it shows the letters picked)");
    if (checker.value.empty()) {
      Error(object, "value is empty: there is no word to spell");
      return;
    }
    if (!platformLetters) return;
    // Presence is enough, not number, since a platform can be picked again after the character has
    // left it: platforms H, E and L serve "HELLO" except for its O. A missing letter that occurs
    // twice in the word is reported twice.
    for (const std::string& letter : Letters(checker.value)) {
      if (std::find(platformLetters->begin(), platformLetters->end(), letter) == platformLetters->end()) {
        Error(object, "no platform carries the letter '" + letter + "' of the word '" + checker.value +
                          "', so the word can never be spelt");
      }
    }
  }

  // Searches everything below the stage. A button counts only if its parent's parent is this
  // stage, which is where PlatformerHoldButton::OnStart looks for the walker. One placed directly
  // under the stage gets its own error and, if no other is well placed, the stage gets one too.
  template <class Button>
  void Buttons(const engine::SceneObject& stage, const char* name) {
    bool found = false;
    Walk(stage, [&](const engine::SceneObject& object) {
      if (!object.GetComponent<Button>()) return;
      const engine::SceneObject* parent = object.Parent().Get();
      if (parent && parent->Parent().Get() == &stage) {
        found = true;
      } else {
        Error(object, std::string("holds a ") + name + " that is not two levels below its stage, where it finds the walker");
      }
    });
    if (!found) Error(stage, std::string("needs a ") + name + " two levels below it (a child of a child)");
  }

  // Visits parents before their children; the object passed in is not visited itself.
  template <class F>
  static void Walk(const engine::SceneObject& object, const F& visit) {
    for (const auto& child : object.Children()) {
      visit(*child);
      Walk(*child, visit);
    }
  }

  std::string_view m_file;
  engine::ContentIssues& m_issues;
};

}  // namespace

void CheckPlatformerContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  const PlatformerGameManager* manager = nullptr;
  const engine::SceneObject* stages = nullptr;
  // The manager and "Stage" may sit under different roots, at any depth; the first of each in root
  // order is used.
  for (const auto& root : content.scene->Roots()) {
    if (!manager) manager = Find<PlatformerGameManager>(*root);
    if (!stages) stages = Named(*root, "Stage");
  }
  if (!manager) return;
  PlatformerChecker check(file, issues);
  // A wrong name is reported without returning, so the stages are still checked.
  if (manager->Object().name != "GameManager") {
    check.Error(manager->Object(), "the PlatformerGameManager must be on the object named \"GameManager\" (the stages find it by that name)");
  }
  if (!stages || stages->ChildCount() == 0) {
    check.Error(manager->Object(), "the scene needs an object \"Stage\" with the stages as its children");
    return;
  }
  // Each child counts as a stage whatever its name, so an object put here for another purpose is
  // reported for the parts it has not got.
  for (const auto& stage : stages->Children()) check.Stage(*stage);
}

}  // namespace platformer
