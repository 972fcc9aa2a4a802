/*
 * Lists the template names and wraps a preference store so that one of them can be written to it.
 * GameManagerComponent hands out such a recorder and later copies the stored name into the
 * assessment.
 */
#pragma once

#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace framework {

/// Records which template runs, under "templateType" in the preference store.
class RecordGameTemplate {
 public:
  // Writer and reader both use this constant, so a new value moves both to another entry.
  static constexpr const char* key = "templateType";

  // These strings are what gets stored, so their exact spelling counts, and it is not uniform:
  // "speechToText" is written differently from "dragdrop_puzzle".
  static constexpr const char* DragDropPuzzle = "dragdrop_puzzle";
  static constexpr const char* InteractiveTouch = "interactive_touch";
  static constexpr const char* DragDropCounting = "dragdrop_counting";
  static constexpr const char* Roulette = "roulette";
  static constexpr const char* Calc = "calc";
  static constexpr const char* DragDropPuzzleV2 = "dragdrop_puzzle_v2";
  static constexpr const char* DragDropBucket = "dragdrop_bucket";
  static constexpr const char* Platformer = "platformer";
  static constexpr const char* InteractiveTouchV2 = "interactive_touch_v2";
  static constexpr const char* SpeechToText = "speechToText";
  static constexpr const char* DragDropCutting = "dragdrop_cutting";
  static constexpr const char* EndQuizBattle = "endQuizBattle";
  static constexpr const char* InteractiveTouchPuzzle = "interactive_touch_puzzle";
  static constexpr const char* DragDropShuffle = "dragdrop_shuffle";
  static constexpr const char* InteractiveTouchBars = "interactive_touch_bars";
  static constexpr const char* RouletteV2 = "roulette_v2";
  // The stored text is "calculator_v2", although the earlier entry is "calc".
  static constexpr const char* CalculatorV2 = "calculator_v2";
  static constexpr const char* RouletteV3 = "roulette_v3";
  // The text carries "_v1", which the constant's name does not show.
  static constexpr const char* Shooter = "shooter_v1";
  static constexpr const char* InteractiveTouchWindowsTab = "interactive_touch_windows_tab";
  static constexpr const char* DragDropShuffleWindowsTab = "dragdrop_shuffle_windows_tab";

  explicit RecordGameTemplate(engine::PreferenceStore& preferences) : m_preferences(preferences) {}

  // Accepts any text; it is not compared with the constants above.
  void SetTemplateType(std::string_view templateType);

 private:
  // Not owned: the store has to outlive the recorder.
  engine::PreferenceStore& m_preferences;
};

}  // namespace framework
