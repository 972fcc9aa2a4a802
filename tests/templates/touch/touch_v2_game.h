/*
 * Builds touch v2 scenes as JSON and drives the game made from them. V2Item objects go into
 * V2Stage, whose result a test places in a scene together with overlays such as CounterText.
 * TouchV2Game then runs that scene: its helpers look items up by name in the stage that is active
 * at that moment, so the same name means another object once the game has moved on.
 */
#pragma once

// Touch v2 stages for the tests: items as buttons in a container, and the game's overlays.

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "templates/touch/interactive_touch_v2_game_manager.h"
#include "tests/templates/touch/touch_game.h"

namespace touch_test {

inline json SpriteAt(const std::string& picture) { return {{"path", "images/" + picture + ".png"}, {"pixelsPerUnit", 100}}; }

/// An item button showing `picture`, chosen-looking once pressed.
inline json V2Item(const std::string& name, bool correct, int value = 0, const std::string& picture = "apple") {
  // The picture for the pressed look is derived from the normal one: "apple" gives
  // images/apple.png and images/apple_chosen.png.
  return Element(name, {Type("Image", {{"sprite", SpriteAt(picture)}}),
                        Type("Button", {{"spriteState", {{"disabledSprite", SpriteAt(picture + "_chosen")}}}}),
                        Audio("tap"), Type("ParticleSystem"),
                        Type("InteractiveTouchV2Item", {{"isCorrectItem", correct}, {"value", value}})});
}

inline json V2Stage(int number, const std::vector<json>& items, const json& container = json::object()) {
  json fields = container;
  // The container refers to its checker sound by scene path, and that path is the Item object
  // built below. The number must therefore match the stage's name, and a checkerAudio passed in by
  // the caller is overwritten.
  fields["checkerAudio"] = "Stage/Stage" + std::to_string(number) + "/Item";
  return {{"name", "Stage" + std::to_string(number)},
          {"components", StageSounds()},
          {"children", {Element("Item", {Audio("checker"), Type("InteractiveTouchV2ItemContainer", fields)}, items)}}};
}

inline json CounterText() { return Element("CounterText", {Type("Text")}); }
inline json ResetButtonObject() { return Element("ResetButton", {Type("Image"), Type("Button"), Type("ResetButton")}); }

struct TouchV2Game : TouchGame {
  using TouchGame::TouchGame;

  // The scene must hold a GameManager object with this component, since the result of neither
  // lookup is checked.
  IntTouchV2::InteractiveTouchV2GameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<IntTouchV2::InteractiveTouchV2GameManager>();
  }
  std::string StageName() { return Manager().ActiveStage() ? Manager().ActiveStage()->name : "none"; }
  engine::Button& ButtonOf(const std::string& item) {
    return *At(StageName() + "/Item/" + item).GetComponent<engine::Button>();
  }
  /// Taps the item of the active stage, as a click in one frame.
  void Tap(const std::string& item) {
    // The frame after the press lets the game react before the test looks at the result. To put
    // several presses into one frame, call Press directly and run the frame afterwards.
    ButtonOf(item).Press();
    Frames(1);
  }
  bool Pressable(const std::string& item) { return ButtonOf(item).IsPressable(); }
  std::string Counter() { return world.Find("CounterText")->GetComponent<engine::Text>()->text; }
  // Stages are numbered from 1 but results are stored from 0, so stage 2 reads entry 1. A number
  // outside the list makes at() throw.
  bool Understood(int stage) { return Manager().gameAssestment().assestmentResult.gameResults.at(stage - 1).isUnderstand; }
  /// Waits past the longest stage sound.
  void AfterSounds() { Seconds(1.5); }
};

}  // namespace touch_test
