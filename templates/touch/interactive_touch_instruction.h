#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/tappable.h"
#include "engine/render/sprite_renderer.h"
#include "templates/touch/interactive_touch_stage_attribute.h"

namespace IntTouch {

/// A stage's instruction button in the first tapping game: pressed, it plays the stage's
/// instruction and shows its pressed picture (its first child's) until released.
class InteractiveTouchInstruction : public engine::Component, public engine::Tappable {
 public:
  engine::Ref<InteractiveTouchStageAttribute> stageAttribute;
  engine::Ref<engine::SpriteRenderer> frontImage;
  engine::Ref<engine::SpriteRenderer> backImage;


 protected:
  void OnStart() override;
  void OnPointerPress(const engine::PointerEvent& event) override;
  void OnPointerRelease(const engine::PointerEvent& event) override;
};

}  // namespace IntTouch
