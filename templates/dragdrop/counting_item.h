#pragma once

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/input/carryable.h"
#include "engine/render/sprite_renderer.h"

/// An item of the counting game. Held, it follows the pointer as a very light body (or, while it
/// touches another item, directly under the pointer, drawn above the others); touching a space's
/// "WinMarker" counts it into that space once, after which it is invisible and ignores the
/// pointer. Released, it goes back to where it started. A tap may carry it onto the WinMarker of
/// any space of its stage.
class DragDropCountingItem : public engine::Component, public engine::Carryable {
 public:
  int ItemValue = 0;

  static engine::FieldList<DragDropCountingItem> ContentFields();

  /// Counted into a space (set just after the space has counted it).
  bool IsProcessed() const { return isProcessed; }
  /// Uncounted and visible again, with a new polygon collider.
  void ReloadItem();

  std::optional<engine::Vec2> CarryTarget(engine::Vec2 worldPoint) const override;

 protected:
  void OnStart() override;
  void OnPointerPress(const engine::PointerEvent& event) override;
  void OnPointerDrag(const engine::PointerEvent& event) override;
  void OnPointerRelease(const engine::PointerEvent& event) override;
  void OnContactStay(engine::SceneObject& other) override;
  void OnContactEnd(engine::SceneObject& other) override;

 private:
  void AddCollider();

  engine::Vec3 firstPosition;
  engine::Ref<engine::SpriteRenderer> item;
  engine::Ref<engine::SpriteRenderer> itemActivated;
  bool isTouched = false;
  bool isItem = false;
  bool isWinner = false;
  bool isProcessed = false;
  engine::Ref<engine::SceneObject> space;
};
