#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/sprite_state.h"

namespace IntTouchV2 {

/// The items of one stage (its direct children, each a button) with the stage's rule settings:
/// the counter target, the number of presses of the maximum-touches rule and the countdown.
class InteractiveTouchV2ItemContainer : public engine::Component {
 public:
  /// One item and its button's sprite set as it was when the container started.
  struct Item {
    engine::Ref<engine::SceneObject> item;
    engine::SpriteState buttonStartSpriteState;
  };

  std::vector<Item> allItems;
  engine::Ref<engine::AudioSource> checkerAudio;
  int counterAnswerValue = 0;
  int itemMaxTouch = 0;
  float time = 0;  // seconds
  bool scrollableAnswers = true;

  static engine::FieldList<InteractiveTouchV2ItemContainer> ContentFields();

  /// Every item's button pressable again, with the sprite set it had at the start.
  void ResetItems();
  /// Unless `scrollableAnswers`, the scroll view two levels up stops scrolling and its child
  /// "Scrollbar" is hidden.
  void InitiateScrollview();
  /// The number of items marked correct.
  int CorrectItemCount() const;

 protected:
  void OnStart() override { GetAllChildrenItems(); }

 private:
  void GetAllChildrenItems();
};

}  // namespace IntTouchV2
