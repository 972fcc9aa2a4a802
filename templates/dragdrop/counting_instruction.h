#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "templates/dragdrop/counting_stage_attribute.h"

/// A stage's own instruction button in the counting game: pressed, it plays the stage's
/// instruction and shows its pressed look (its first child's sprite) until released.
class DragDropCountingInstruction : public engine::Component {
 protected:
  void OnStart() override;
  void OnPointerPress(const engine::PointerEvent& event) override;
  void OnPointerRelease(const engine::PointerEvent& event) override;

 private:
  engine::Ref<DragDropCountingStageAttribute> stageAttribute;
  engine::Ref<engine::SpriteRenderer> frontImage;
  engine::Ref<engine::SpriteRenderer> backImage;
};
