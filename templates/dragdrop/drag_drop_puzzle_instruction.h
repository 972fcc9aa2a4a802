#pragma once

#include "engine/core/component.h"
#include "engine/input/tappable.h"
#include "engine/render/sprite_renderer.h"

namespace DragDropPuzzle {

/// A stage's own instruction button (a sprite with a collider, its first child the pressed
/// look): pressed, it plays the stage's instruction and shows the pressed look until released.
class DragDropPuzzleInstruction : public engine::Component, public engine::Tappable {
 protected:
  void OnStart() override;
  void OnPointerPress(const engine::PointerEvent& event) override;
  void OnPointerRelease(const engine::PointerEvent& event) override;

 private:
  void ShowPressed(bool pressed);

  engine::Ref<engine::Component> m_stageAttribute;
  engine::Ref<engine::SpriteRenderer> m_frontImage;
  engine::Ref<engine::SpriteRenderer> m_backImage;
};

}  // namespace DragDropPuzzle
