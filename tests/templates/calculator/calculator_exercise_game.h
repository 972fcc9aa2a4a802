#pragma once

// Scenes of the calculator exercise: a board canvas holding the game manager, the stages and a
// shared keypad (digit keys "Key0".."Key9", "Del" and "Submit").

#include <string>
#include <utility>
#include <vector>

#include "templates/calculator/calculator_answer_checker.h"
#include "templates/calculator/calculator_game_manager.h"
#include "templates/calculator/calculator_space_attribute.h"
#include "tests/templates/calculator/keypad_game.h"

namespace calculator_test {

struct SpaceRow {
  std::string name;
  int value;
  int limit;
};

/// An answer space with its label, its normal look and, below that, its three other looks.
inline json CalcSpace(const SpaceRow& row, float x) {
  const auto look = [](const char* name) { return Element(name, Stretch(), {Type("Image")}); };
  return Element(row.name, Rect(x, 0, 120, 120),
                 {Type("Image"), Type("Button"),
                  Type("CalculatorSpaceAttribute", {{"spaceTextLength", row.limit}, {"value", row.value}})},
                 {Element("SpaceText", Stretch(), {Type("Text", {{"raycastTarget", false}})}),
                  Element("Image", Stretch(), {Type("Image", {{"raycastTarget", false}})},
                          {look("ActiveImage"), look("ResponseCorrect"), look("ResponseWrong")})});
}

/// An exercise: `spaces` in a row at height `y`.
inline json CalcExercise(const std::string& name, float y, const std::vector<SpaceRow>& spaces) {
  std::vector<json> children;
  for (std::size_t i = 0; i < spaces.size(); ++i) children.push_back(CalcSpace(spaces[i], -300 + 160 * static_cast<float>(i)));
  return Element(name, Rect(0, y, 1200, 140), {Type("CalculatorAnswerChecker")},
                 {Element("Space", Stretch(), {}, children)});
}

/// A stage with its four sounds and one "Exercise" group holding `exercises`.
inline json CalcStage(int number, std::vector<json> exercises) {
  return Element("Stage" + std::to_string(number), Stretch(),
                 {Type("CalculatorStageAttribute"), Audio(), Audio(), Audio(), Audio()},
                 {Element("Exercise", Rect(0, 200, 1200, 500), {}, std::move(exercises))});
}

inline json CalcKeypad() {
  std::vector<json> keys;
  for (int digit = 0; digit < 10; ++digit) {
    keys.push_back(Key("Key" + std::to_string(digit), -700 + 130 * static_cast<float>(digit), 0,
                       Type("CalculatorKeypadLogic", {{"keypadValue", digit}})));
  }
  keys.push_back(Key("Del", 700, 0, Type("CalculatorKeypadDel")));
  keys.push_back(Key("Submit", 830, 0, Type("CalculatorExerciseCompletion")));
  return Element("Keypad", Rect(0, -380, 1900, 120), {Audio()}, keys);
}

/// The whole game: its stages and the keypad on one board, the game manager with its music.
inline json CalcScene(std::vector<json> stages) {
  return Scene({Element("GameManager", Type("RectTransform"), {Type("CalculatorGameManager"), Audio()}),
                Element("Stage", Stretch(), {}, std::move(stages)), CalcKeypad()});
}

struct CalcGame : KeypadGame {
  using KeypadGame::KeypadGame;

  calculator::CalculatorGameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<calculator::CalculatorGameManager>();
  }
  static std::string StagePath(int stage) { return "Stage/Stage" + std::to_string(stage); }
  /// The space `name` of exercise `exercise` in stage `stage`.
  static std::string SpacePath(int stage, const std::string& exercise, const std::string& name) {
    return StagePath(stage) + "/Exercise/" + exercise + "/Space/" + name;
  }
  /// Selects the space and types `digits` on the keypad.
  void Type(const std::string& space, const std::string& digits) {
    Tap(space);
    for (char digit : digits) Tap(std::string("Keypad/Key") + digit);
  }
  std::string& Typed(const std::string& space) { return TextOf(space + "/SpaceText"); }
  /// Which look of the space shows: "none", "normal", "active", "correct", "wrong" or a mix.
  std::string Look(const std::string& space) {
    std::string look;
    const std::pair<const char*, const char*> looks[] = {{"/Image", "normal"},
                                                           {"/Image/ActiveImage", "active"},
                                                           {"/Image/ResponseCorrect", "correct"},
                                                           {"/Image/ResponseWrong", "wrong"}};
    for (const auto& [path, name] : looks) {
      if (Shown(space + path)) look += (look.empty() ? "" : "+") + std::string(name);
    }
    return look.empty() ? "none" : look;
  }
  int Wrong() { return Manager().falseAnswerCount; }
};

}  // namespace calculator_test
