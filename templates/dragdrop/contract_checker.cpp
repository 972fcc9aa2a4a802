/*
 * Checks a scene for the named objects, children and components that the timer and the global
 * counter depend on, and files what is wrong as content issues under an object's path. `Timer` and
 * `GlobalCounter` search the whole scene with `FindInScene` and go on to the details only when the
 * object is there. `Child` and `NeedsActive` report through `Error` and return, so one run can
 * list several problems instead of stopping at the first.
 */
#include "templates/dragdrop/contract_checker.h"

#include "engine/audio/audio_source.h"
#include "engine/content/content_issues.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/pop_up.h"
#include "framework/timer.h"

namespace DragAndDrop {

namespace {

// Whether the object and every ancestor are saved active: `World::Find` sees only those.
bool ActiveAtLoad(const engine::SceneObject& object) {
  for (const engine::SceneObject* at = &object; at; at = at->Parent().Get()) {
    if (!at->ActiveSelf()) return false;
  }
  return true;
}

const engine::SceneObject* FindIn(const engine::SceneObject& object, std::string_view name) {
  // Tests the object before its children, so with duplicate names the first in depth-first order
  // wins. Inactive objects are found too, which lets `NeedsActive` name the real problem instead
  // of calling them missing.
  if (object.name == name) return &object;
  for (const auto& child : object.Children()) {
    if (const engine::SceneObject* found = FindIn(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

const engine::SceneObject* FindInScene(const engine::Scene& scene, std::string_view name) {
  for (const auto& root : scene.Roots()) {
    if (const engine::SceneObject* found = FindIn(*root, name)) return found;
  }
  return nullptr;
}

void ContractChecker::Error(const engine::SceneObject& object, const std::string& message) {
  m_issues.Error(m_file, object.Path(), {}, message);
}

void ContractChecker::Warning(const engine::SceneObject& object, const std::string& message) {
  m_issues.Warning(m_file, object.Path(), {}, message);
}

void ContractChecker::NeedsError(const engine::SceneObject& object, const char* what) {
  // Gives "needs an AudioSource" but "needs a Text"; only capital vowels count, so `what` should
  // start with the component's name.
  const bool vowel = std::string_view("AEIOU").find(what[0]) != std::string_view::npos;
  Error(object, std::string(vowel ? "needs an " : "needs a ") + what);
}

const engine::SceneObject* ContractChecker::Child(const engine::SceneObject& object, const std::string& name, const char* why) {
  const engine::Ref<engine::SceneObject> child = object.FindChild(name);
  if (!child) Error(object, "needs a child \"" + name + "\" (" + why + ")");
  // Null after the error, so callers skip the checks on the child itself.
  return child.Get();
}

void ContractChecker::NeedsActive(const engine::SceneObject& object) {
  if (!ActiveAtLoad(object)) {
    Error(object, "is saved inactive (or under an inactive parent), so the game cannot find it when it starts; save it "
                  "active (the game hides it itself when it must)");
  }
}

void ContractChecker::Timer(const engine::Scene& scene, const engine::SceneObject& managerObject) {
  const engine::SceneObject* timer = FindInScene(scene, "Timer");
  // A missing object and one without the component get the same error, filed on the manager.
  if (!timer || !timer->GetComponent<framework::timer::Timer>()) {
    Error(managerObject, "UseTimer needs an object \"Timer\" with a Timer");
  } else {
    NeedsActive(*timer);
    Needs<engine::AudioSource>(*timer, "AudioSource (the time-up sound)");
    if (const auto* text = Child(*timer, "TimerText", "the countdown's label")) Needs<engine::Text>(*text, "Text");
  }
  // Checked whatever the timer's result, so problems with both are reported in one run.
  const engine::SceneObject* popUp = FindInScene(scene, "PopUp");
  if (!popUp || !popUp->GetComponent<framework::popUp::PopUp>()) {
    Error(managerObject, "UseTimer needs an object \"PopUp\" with a PopUp");
  } else {
    NeedsActive(*popUp);
    if (const auto* button = Child(*popUp, "PopUpButton", "resets the stage after a time-out")) {
      Needs<engine::Button>(*button, "Button");
    }
  }
}

void ContractChecker::GlobalCounter(const engine::Scene& scene, const engine::SceneObject& managerObject) {
  const engine::SceneObject* counter = FindInScene(scene, "GlobalCounter");
  if (!counter) {
    Error(managerObject, "UseGlobalCounter needs an object \"GlobalCounter\"");
    return;
  }
  NeedsActive(*counter);
  // The count is tested first, so `ChildAt(0)` is reached only when there is a child.
  if (counter->ChildCount() == 0 || !counter->ChildAt(0).GetComponent<engine::Text>()) {
    Error(*counter, "needs a Text label on its first child");
  }
}

}  // namespace DragAndDrop
