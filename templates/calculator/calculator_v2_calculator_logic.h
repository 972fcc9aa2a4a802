#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_handler.h"
#include "templates/calculator/calculator_v2_exercise.h"

namespace calculatorV2 {

/// The calculator pop-up: "Container/Keypad" holds the keys "Close", "Answer" and "Delete" and the
/// digit keys. It pops up with its animator, which is then switched off so that it can be dragged;
/// a drag moves it with the pointer and keeps it on the screen. Its first audio source is the
/// space-full sound, the second and third the key sounds.
class CalculatorV2CalculatorLogic : public engine::Component, public engine::PointerHandler {
 public:
  static constexpr const char* calcPopTrigger = "isActive";
  static constexpr const char* calcHideTrigger = "isDisable";
  static constexpr const char* popAnimName = "CalculatorV2PopUpAnim";
  static constexpr const char* hideAnimName = "CalculatorV2HideAnim";

  engine::Ref<CalculatorV2Exercise> exercise;  // the exercise that opened it
  std::vector<engine::Ref<engine::AudioSource>> audioSources;
  engine::Ref<engine::AudioSource> limitedSpaceAudio;
  engine::Ref<engine::Animator> anim;
  float popAnimDuration = 0;
  engine::Ref<engine::Canvas> canvas;  // of "CalculatorV2": converts pointer movement
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::SceneObject> calcKeypad;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> answerButton;
  engine::Ref<engine::Button> delButton;

  const engine::MethodTable& Methods() const override;
  engine::UiEvent HandledUiEvents() const override {
    return engine::UiEvent::Down | engine::UiEvent::BeginDrag | engine::UiEvent::Drag | engine::UiEvent::EndDrag;
  }

  /// Plays the pop-up animation and switches the animator off when it ends.
  void PopUpCalculator();
  /// Sets the pop-up trigger; returns the pop-up clip's length.
  float ShowCalculator();
  void DisableAnimator();
  /// The close key: plays the hide animation, hides the shade and resets the space's look unless
  /// it was judged right. The pop-up stays until another space replaces it, but once the hide
  /// animation has run it is transparent and takes no pointer.
  void HideCalculator();
  void AnswerButtonClick();
  void DeleteButtonClick();
  /// One of the two key sounds, at random.
  void PlayKeyAudio();

 protected:
  void OnEnable() override;
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;

 private:
  engine::Routine HiddenAfter(double seconds);
  engine::Ref<engine::Button> Key(const char* name) const;
};

}  // namespace calculatorV2
