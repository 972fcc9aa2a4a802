#pragma once

#include "engine/core/component.h"
#include "engine/input/tappable.h"
#include "engine/render/sprite_renderer.h"
#include "framework/stage_attribute.h"

namespace framework::Instuction {

/// A stage's own instruction control: a button, or a sprite with a pressed look (its first child's
/// sprite); pressing it plays the stage's instruction sound.
class Instruction : public engine::Component, public engine::Tappable {
 public:
  engine::Ref<engine::SpriteRenderer> frontImage;
  engine::Ref<engine::SpriteRenderer> backImage;
  engine::Ref<StageAttribute> stageAttribute;


  /// The button's press handler.
  void ButtonEvent();

 protected:
  void OnStart() override;
  void OnPointerPress(const engine::PointerEvent& event) override;
  void OnPointerRelease(const engine::PointerEvent& event) override;
};

}  // namespace framework::Instuction
