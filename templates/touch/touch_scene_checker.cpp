/*
 * Walks a loaded scene's object tree and adds an error or a warning, with the object's path, to
 * the caller's issue list for what a touch game needs and lacks. The larger checks build on Find,
 * Child and Needs and carry on after a fault where they can, so one pass can report several. The
 * checker keeps references to the scene and the issue list and a string_view of the file name, so
 * all three must outlive it.
 */
#include "templates/touch/touch_scene_checker.h"

#include "engine/audio/audio_source.h"
#include "engine/content/content_issues.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/pop_up.h"
#include "framework/stage_attribute.h"
#include "framework/timer.h"

namespace touch {

void TouchSceneChecker::Error(const engine::SceneObject& object, const std::string& message) {
  m_issues.Error(m_file, object.Path(), {}, message);
}

void TouchSceneChecker::Warning(const engine::SceneObject& object, const std::string& message) {
  m_issues.Warning(m_file, object.Path(), {}, message);
}

// Depth first, the object before its children: under a root with children A and B, an X inside A
// is found before B itself is looked at.
const engine::SceneObject* TouchSceneChecker::FindIn(const engine::SceneObject& object, std::string_view name) {
  if (object.name == name) return &object;
  for (const auto& child : object.Children()) {
    if (const engine::SceneObject* found = FindIn(*child, name)) return found;
  }
  return nullptr;
}

const engine::SceneObject* TouchSceneChecker::Find(std::string_view name) const {
  for (const auto& root : m_scene.Roots()) {
    if (const engine::SceneObject* found = FindIn(*root, name)) return found;
  }
  return nullptr;
}

const engine::SceneObject* TouchSceneChecker::Child(const engine::SceneObject& object, const std::string& name,
                                                    const std::string& why) {
  const engine::Ref<engine::SceneObject> child = object.FindChild(name);
  if (!child) Error(object, "needs a child \"" + name + "\" (" + why + ")");
  return child.Get();
}

void TouchSceneChecker::StageSounds(const engine::SceneObject& stage) {
  // The && skips the count when the StageAttribute is missing, so such a stage gets one error and
  // not two. Three AudioSources fail, four or more pass.
  if (Needs<framework::StageAttribute>(stage, "StageAttribute (its winner, correct and wrong sounds)") &&
      stage.GetComponents<engine::AudioSource>().size() < 4) {
    Error(stage, "needs four AudioSources for its StageAttribute: instruction, winner, correct, wrong");
  }
}

void TouchSceneChecker::TimerAndPopUp(const engine::SceneObject& manager, const engine::SceneObject* parent) {
  // With a null parent both references stay empty, so the manager gets the Timer error and the
  // PopUp error.
  const engine::Ref<engine::SceneObject> timer = parent ? parent->FindChild("Timer") : engine::Ref<engine::SceneObject>();
  if (!timer || !timer->GetComponent<framework::timer::Timer>()) {
    Error(manager, "useTimer needs a sibling \"Timer\" with a Timer");
  } else if (const auto* text = Child(*timer, "TimerText", "the countdown's label")) {
    // Faults below the timer or the pop-up are reported on the object that has them, not on the
    // manager.
    Needs<engine::Text>(*text, "Text");
  }
  const engine::Ref<engine::SceneObject> popUp = parent ? parent->FindChild("PopUp") : engine::Ref<engine::SceneObject>();
  if (!popUp || !popUp->GetComponent<framework::popUp::PopUp>()) {
    Error(manager, "useTimer needs a sibling \"PopUp\" with a PopUp");
  } else if (const auto* button = Child(*popUp, "PopUpButton", "starts the stage again after a time-out")) {
    Needs<engine::Button>(*button, "Button");
  }
}

const engine::SceneObject* TouchSceneChecker::Stages(const engine::SceneObject& manager, std::string_view className) {
  if (manager.name != "GameManager") {
    Error(manager, "the " + std::string(className) +
                       " must be on the object named \"GameManager\" (its items find it by that name)");
  }
  // A wrongly named manager does not end the check, so a missing "Stage" shows up in the same
  // pass. A "Stage" without children counts as missing.
  const engine::SceneObject* stages = Find("Stage");
  if (!stages || stages->ChildCount() == 0) {
    Error(manager, "the scene needs an object \"Stage\" with the stages as its children");
    return nullptr;
  }
  return stages;
}

}  // namespace touch
