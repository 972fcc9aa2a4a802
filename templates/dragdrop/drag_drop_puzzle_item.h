#pragma once

#include <string>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/input/carryable.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"

namespace DragDropPuzzle {

class DragDropPuzzleGameManager;
class DragDropPuzzleStageAttribute;

/// An item of the placing game, a direct child of its stage. Held, it follows the pointer; on the
/// marker of its own space, when that space's turn has come, it is taken in (the item is
/// removed). On any other marker it is refused: the wrong sound, one wrong answer per drag, and
/// back to its place when let go. Tap-then-tap carries it onto the marker of the space tapped.
class DragDropPuzzleItem : public engine::Component, public engine::Carryable {
 public:
  std::string spaceName;  // the name of the space the item belongs in

  static engine::FieldList<DragDropPuzzleItem> ContentFields();

  bool IsCounted() const { return m_isCounted; }
  bool IsTouched() const { return m_isTouched; }
  std::optional<engine::Vec2> CarryTarget(engine::Vec2 worldPoint) const override;

 protected:
  void OnStart() override;
  void OnPointerPress(const engine::PointerEvent& event) override;
  void OnPointerDrag(const engine::PointerEvent& event) override;
  void OnPointerRelease(const engine::PointerEvent& event) override;
  void OnContactBegin(engine::SceneObject& other) override;
  void OnContactEnd(engine::SceneObject& other) override;

 private:
  void DropOnMarker(engine::SceneObject& marker);
  void CompleteSpace(engine::SceneObject& space);
  void WrongDrop();
  DragDropPuzzleGameManager& Manager() const;
  DragDropPuzzleStageAttribute& Stage() const;

  engine::Vec3 m_firstPosition;
  engine::Ref<engine::SpriteRenderer> m_item;
  engine::Ref<engine::SpriteRenderer> m_itemActivated;
  int m_initOrder = 0;
  engine::Ref<engine::Component> m_gameManager;
  engine::Ref<engine::Component> m_stageAttribute;
  engine::Ref<engine::RigidBody2D> m_body;
  bool m_isCounted = false;
  bool m_isTouched = false;
  bool m_isItem = false;
  bool m_isWinMarker = false;
  bool m_isFalseAndCounted = false;
};

}  // namespace DragDropPuzzle
