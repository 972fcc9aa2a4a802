/*
 * Builds a playable roulette v3 game for tests and gives them short calls to operate it. The
 * constructor lays out each stage with its wheels and an answer button, using the shared world
 * from RouletteWorld. A test then brings items into a wheel's window with Turn, presses the answer
 * button with Answer, and reads the outcome from the manager, the wheel logic or the stage's
 * sounds. Wheels and items are found by name in the active stage, so the same calls work again
 * after a stage change.
 */
#pragma once

// A roulette v3 game built in code: stages of wheels with their items, window contacts and
// presses delivered through the engine's hook entry points, at fixed 1/60 s steps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/audio_clip.h"
#include "engine/core/dispatcher.h"
#include "engine/core/log_stream.h"
#include "engine/core/pointer_event.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "framework/stage_attribute.h"
#include "templates/roulette/roulette_v3_game_manager.h"
#include "templates/roulette/roulette_v3_item.h"
#include "templates/roulette/roulette_v3_logic.h"
#include "tests/templates/roulette/roulette_world.h"

namespace roulette_test {

using roulette::RouletteV3Item;
using roulette::RouletteV3Logic;

// One wheel as a test describes it. Values should be unique within items, because an item's object
// name is made from its value and Item() finds it by that name.
struct WheelLayout {
  std::string name;
  std::vector<std::string> items;    // values, in strip order
  std::vector<std::string> correct;  // correctItemsValue
  bool hint = false;
};

struct RouletteV3Game : RouletteWorld {
  // Adds the wheels under the object that Build passes for them, but the answer button directly
  // under the stage, where Answer() looks for it.
  explicit RouletteV3Game(const std::vector<std::vector<WheelLayout>>& stages) {
    Build<roulette::RouletteV3GameManager>(stages.size(), [&](engine::SceneObject& stage, engine::SceneObject& wheels,
                                                              std::size_t index) {
      for (const WheelLayout& layout : stages[index]) AddWheel(wheels, layout);
      world.CreateObject("AnswerButton", &stage).AddComponent<engine::Button>();
    });
  }

  void AddWheel(engine::SceneObject& wheels, const WheelLayout& layout) {
    engine::SceneObject& wheel = world.CreateObject(layout.name, &wheels);
    wheel.AddComponent<engine::ScrollView>();
    wheel.AddComponent<engine::AudioSource>().clip = sound;
    wheel.AddComponent<RouletteV3Logic>().correctItemsValue = layout.correct;
    // Only wheels with hint set get this child, so a test can compare a wheel that has the slide
    // instruction with one that lacks it.
    if (layout.hint) world.CreateObject("SlideInstruction", &wheel).AddComponent<engine::SkeletonAnimation>();
    engine::SceneObject& content = world.CreateObject("Content", &world.CreateObject("ViewArea", &wheel));
    for (const std::string& value : layout.items) {
      engine::SceneObject& item = world.CreateObject("Item" + value, &content);
      // The bare value goes into the component, while the object is called Item plus value: the
      // value 2 belongs to the object Item2.
      item.AddComponent<RouletteV3Item>().value = value;
      world.CreateObject("DefaultImage", &item);
      world.CreateObject("HighlightImage", &item);
      world.CreateObject("CorrectImage", &item).AddComponent<engine::Animator>();
      world.CreateObject("Particles", &item).AddComponent<engine::ParticleSystem>();
    }
  }

  roulette::RouletteV3GameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<roulette::RouletteV3GameManager>();
  }
  // Dereferences the manager's active stage without a check, so it and the helpers built on it
  // need a stage to be active.
  engine::SceneObject& Stage() { return *Manager().ActiveStage(); }
  engine::SceneObject& Wheel(const std::string& name) { return *Stage().FindChild("RouletteItems")->FindChild(name); }
  RouletteV3Logic& Logic(const std::string& wheel) { return *Wheel(wheel).GetComponent<RouletteV3Logic>(); }
  engine::SceneObject& Item(const std::string& wheel, const std::string& value) {
    return *Wheel(wheel).FindPath("ViewArea/Content/Item" + value);
  }

  /// The strip of `wheel` brought to `value`: the item enters the window and the previous leaves.
  void Turn(const std::string& wheel, const std::string& value) {
    RouletteV3Logic& logic = Logic(wheel);
    // The old item's contact ends before the new one begins, so the window never holds two. On the
    // first turn there is no current item and this step is skipped.
    if (logic.currentActiveItem) engine::Hooks::ContactEnd(logic, *logic.currentActiveItem);
    engine::Hooks::ContactBegin(logic, Item(wheel, value));
  }
  // Sends only the press event to the wheel; Turn does not do this, so a test that needs a pressed
  // wheel has to call it.
  void PressWheel(const std::string& wheel) { engine::Hooks::PointerDown(Logic(wheel), engine::PointerEvent{}); }
  // Presses the button component directly, with no pointer involved and no frame stepped; effects
  // that need time show only after the test advances the world.
  void Answer() { Stage().FindChild("AnswerButton")->GetComponent<engine::Button>()->Press(); }

  /// The stage's wrong sound (its fourth source) is playing.
  bool WrongSounds() { return Stage().GetComponents<engine::AudioSource>()[3]->IsPlaying(); }
  // Reads the third source, the one before the wrong sound's.
  bool CorrectSounds() { return Stage().GetComponents<engine::AudioSource>()[2]->IsPlaying(); }
};

}  // namespace roulette_test
