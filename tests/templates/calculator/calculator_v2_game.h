/*
 * Builds calculator v2 scenes as JSON and plays them by taps. Spaces go into exercises, exercises
 * into stages and stages into a scene, which also carries the pop-up as the template that each
 * exercise names as its calculatorPrefab. V2Game runs such a scene: tapping a space opens the
 * pop-up, whose keys are then found through the calculator held by the game manager. Tests also
 * edit this JSON by index, so the order of components and children matters.
 */
#pragma once

// Scenes of the calculator v2: the canvas "CalculatorV2" holding the game manager, its backdrop
// and the stages; the calculator pop-up kept in the scene file as the template "#Calculator".

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "templates/calculator/calculator_v2_calculator_logic.h"
#include "templates/calculator/calculator_v2_exercise.h"
#include "templates/calculator/calculator_v2_game_manager.h"
#include "templates/calculator/calculator_v2_space_attribute.h"
#include "tests/templates/calculator/keypad_game.h"

namespace calculator_test {

struct V2Space {
  std::string name;
  int maxDigits;
  std::string answer;  // the expected text, when not arithmetic
};

// The label and the three looks cover the space but take no raycasts, so a tap reaches the space's
// own Image.
inline json V2SpaceObject(const V2Space& space, float x) {
  const auto look = [](const char* name) { return Element(name, Stretch(), {Type("Image", {{"raycastTarget", false}})}); };
  return Element(space.name, Rect(x, 0, 140, 120),
                 {Type("Image"), Audio(),
                  Type("CalculatorV2SpaceAttribute", {{"maxDigits", space.maxDigits}, {"absoluteAnswerValue", space.answer}})},
                 {Element("SpaceText", Stretch(), {Type("Text", {{"raycastTarget", false}})}), look("ActiveImage"),
                  look("CorrectImage"), look("WrongImage")});
}

/// An exercise at height `y`; arithmetic when `equation` is not empty.
inline json V2Exercise(const std::string& name, float y, const std::vector<V2Space>& spaces, const std::string& equation = "",
                       double result = 0) {
  std::vector<json> children;
  // Spaces stand 200 apart from x = -200, so three of them lie at -200, 0 and 200; at a width of
  // 140 that leaves 60 between neighbours.
  for (std::size_t i = 0; i < spaces.size(); ++i) children.push_back(V2SpaceObject(spaces[i], -200 + 200 * static_cast<float>(i)));
  return Element(name, Rect(0, y, 900, 140),
                 {Type("CalculatorV2Exercise", {{"isArithmatic", !equation.empty()},
                                                {"equations", equation},
                                                {"equationsResult", result},
                                                {"calculatorPrefab", "#Calculator"}})},
                 children);
}

inline json V2Stage(int number, std::vector<json> exercises) {
  // The panel goes in front of the list, which makes the first exercise child 1 of "Exercises". It
  // takes no raycasts, so it does not catch taps meant for the spaces.
  exercises.insert(exercises.begin(), Element("Panel", Stretch(), {Type("Image", {{"raycastTarget", false}})}));
  return Element("Stage" + std::to_string(number), Stretch(), {Type("StageAttribute"), Audio(), Audio(), Audio(), Audio()},
                 {Element("Exercises", Stretch(), {}, std::move(exercises))});
}

/// The pop-up: 400 x 500 canvas units at the right of the screen (1920 x 1080, overlay, scale 1).
inline json V2Calculator() {
  std::vector<json> keys;
  // These three come before the digits so that they keep the indexes 0 to 2, by which their places
  // are set below.
  for (const char* name : {"Close", "Answer", "Delete"}) keys.push_back(Element(name, Rect(0, 0, 96, 96), {Type("Image"), Type("Button")}));
  for (int digit = 0; digit < 10; ++digit) {
    // Four digits to a row, 100 units apart both ways: digit 6 is in column 2 of row 1, so x =
    // -150 + 200 = 50 and y = 150 - 100 = 50.
    keys.push_back(Element("Key" + std::to_string(digit), Rect(-150 + 100 * static_cast<float>(digit % 4), 150 - 100 * static_cast<float>(digit / 4), 96, 96),
                           {Type("Image"), Type("Button"), Type("CalculatorV2Keynum", {{"keypadValue", digit}})}));
  }
  // Component 0 is the rect. Without new ones these three keys would all lie on top of each other
  // at the centre.
  keys[0]["components"][0] = Rect(150, 200, 96, 96);   // Close
  keys[1]["components"][0] = Rect(150, -200, 96, 96);  // Answer
  keys[2]["components"][0] = Rect(50, -200, 96, 96);   // Delete
  // Both transitions start from AnyState, so the hide trigger also works while the pop-up is still
  // opening.
  const json animator = Type(
      "Animator",
      {{"states", {{{"name", "Idle"}, {"clip", "Idle"}, {"length", 1}},
                   {{"name", "PopUp"}, {"clip", "CalculatorV2PopUpAnim"}, {"length", 0.25}},
                   {{"name", "Hide"}, {"clip", "CalculatorV2HideAnim"}, {"length", 0.2}}}},
       {"parameters", {{{"name", "isActive"}, {"type", "Trigger"}}, {{"name", "isDisable"}, {"type", "Trigger"}}}},
       {"transitions", {{{"from", "AnyState"}, {"to", "PopUp"}, {"conditions", {{{"parameter", "isActive"}, {"mode", "If"}}}}},
                        {{"from", "AnyState"}, {"to", "Hide"}, {"conditions", {{{"parameter", "isDisable"}, {"mode", "If"}}}}}}}});
  json popUp = Element("Calculator", Rect(0, 0, 400, 500),
                       {Type("Image"), Type("CanvasGroup"), animator, Audio(), Audio(), Audio(), Type("CalculatorV2CalculatorLogic")},
                       {Element("Container", Stretch(), {}, {Element("Keypad", Stretch(), {}, keys)})});
  popUp["transform"] = {{"position", {1500, 540, 0}}};
  return popUp;
}

inline json V2Scene(std::vector<json> stages) {
  json scene = Scene({});
  json board = Element("CalculatorV2", Type("RectTransform"), {Type("Canvas")},
                       {Element("GameManager", Type("RectTransform"), {Type("CalculatorV2GameManager"), Audio()}),
                        Element("Background", Type("RectTransform")), Element("Stage", Stretch(), {}, std::move(stages))});
  // Takes the place of the shared scene's board at index 2; the scene's other objects stay as they
  // are.
  scene["objects"][2] = board;
  scene["templates"] = {V2Calculator()};
  return scene;
}

struct V2Game : KeypadGame {
  using KeypadGame::KeypadGame;

  calculatorV2::CalculatorV2GameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<calculatorV2::CalculatorV2GameManager>();
  }
  // For stage 1, "Exercise1" and "A" this gives "Stage/Stage1/Exercises/Exercise1/A", a path below
  // the canvas.
  static std::string SpacePath(int stage, const std::string& exercise, const std::string& space) {
    return "Stage/Stage" + std::to_string(stage) + "/Exercises/" + exercise + "/" + space;
  }
  engine::Ref<engine::SceneObject> Calculator() { return Manager().calculator; }
  // The object's path begins with the canvas name, while the taps use paths below the canvas, so
  // that prefix is cut off. The manager must already hold a calculator, since its reference is
  // followed here.
  std::string CalculatorPath() { return Calculator()->Path().substr(std::string("CalculatorV2/").size()); }
  /// Opens the calculator on the space and types `digits`; 'D' is the delete key.
  void Type(const std::string& space, const std::string& keys) {
    // The tap comes first because the keypad's path can be read only when there is a calculator.
    Tap(space);
    const std::string keypad = CalculatorPath() + "/Container/Keypad/";
    for (char key : keys) Tap(keypad + (key == 'D' ? std::string("Delete") : std::string("Key") + key));
  }
  // Like Close, this needs a calculator opened before by tapping a space.
  void Answer() { Tap(CalculatorPath() + "/Container/Keypad/Answer"); }
  void Close() { Tap(CalculatorPath() + "/Container/Keypad/Close"); }
  std::string& Typed(const std::string& space) { return TextOf(space + "/SpaceText"); }
  // Joins the names of all looks that show, in the listed order, so a look left on by mistake
  // appears as "ActiveImage+WrongImage" instead of being hidden by the first match.
  std::string Look(const std::string& space) {
    std::string look;
    for (const char* name : {"ActiveImage", "CorrectImage", "WrongImage"}) {
      if (Shown(space + "/" + name)) look += (look.empty() ? "" : "+") + std::string(name);
    }
    return look.empty() ? "none" : look;
  }
  // The path must lead to an object that has this component, as the result is followed without a
  // test.
  calculatorV2::CalculatorV2SpaceAttribute& Space(const std::string& path) {
    return *At(path).GetComponent<calculatorV2::CalculatorV2SpaceAttribute>();
  }
  std::string Assessment() { return world.Preferences().GetString("gameAssestment"); }
};

}  // namespace calculator_test
