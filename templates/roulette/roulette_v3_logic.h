#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/field.h"
#include "engine/render/skeleton_animation.h"
#include "templates/roulette/roulette_v2_logic.h"
#include "templates/roulette/roulette_v3_game_manager.h"

namespace roulette {

class RouletteV3Item;

/// A roulette v3 wheel: several correct items, found one per answer press, and a sliding-hand
/// hint (the child "SlideInstruction") shown every `sliderPeriodicDuration` seconds while items
/// remain, silenced by every press and resumed `sliderIddleDuration` seconds after the last.
class RouletteV3Logic : public RouletteV2Logic {
 public:
  static constexpr const char* verticalHint = "SliderInstructionVertical";

  std::vector<std::string> correctItemsValue;
  std::vector<engine::Ref<engine::SceneObject>> correctItems;  // correct items not yet found
  engine::Ref<engine::SceneObject> sliderObject;
  engine::Ref<engine::SkeletonAnimation> sliderAnim;
  std::string sliderAnimType;
  engine::Ref<RouletteV3GameManager> gameManager;
  engine::Ref<engine::AudioSource> slideSound;
  float sliderPeriodicDuration = 10;    // seconds between hint showings
  float sliderIddleDuration = 20;       // seconds of quiet after a press
  float sliderDurationHorizontal = 3.1f;
  float sliderDurationVertical = 4.6f;
  bool periodicSliderActivated = false;

  static engine::FieldList<RouletteV3Logic> ContentFields();
  const engine::MethodTable& Methods() const override;

  void TriggerResetPeriodicAnimation();
  void StartPeriodicAnimation();
  void StopPeriodicAnimation();
  void RestartPeriodicAnimation();
  void PlaySliderAnimation();
  void StopSliderAnimation();
  /// Removes one occurrence of the found item; the last one locks the wheel and ends its hints.
  void CheckRouletteCompletion(RouletteV3Item& answerItem);
  void TriggerUserClicked();

 protected:
  /// Matches `correctItemsValue` to items; a value that names no item throws and leaves the wheel
  /// half set up.
  void OnStart() override;
  void OnFrame() override;
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnContactBegin(engine::SceneObject& other) override;
  void OnContactEnd(engine::SceneObject& other) override;

 private:
  std::string TimerName(const char* run) const { return run + Object().name; }
};

}  // namespace roulette
