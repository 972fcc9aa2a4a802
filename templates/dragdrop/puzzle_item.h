#pragma once

#include <memory>
#include <string>

#include "engine/content/field.h"
#include "templates/dragdrop/drag_and_drop_item.h"
#include "templates/dragdrop/puzzle_game_manager.h"

namespace DragAndDropPuzzle {

class PuzzleSpace;

/// A puzzle piece. Its pointer-following component moves it; released over a space it snaps on
/// when the space accepts its type, is free and the piece's centre lies within 1 unit of the
/// space's, is refused with the wrong sound and a wrong answer when the space refuses its type,
/// and otherwise springs back. A placed piece can be lifted again, which frees its space.
class PuzzleItem : public DragAndDrop::DragAndDropItem {
 public:
  std::string ItemType;

  static engine::FieldList<PuzzleItem> ContentFields();
  const engine::MethodTable& Methods() const override;

  /// Not done, back at the start (z = 0), no longer on a space.
  void ReloadItemState();
  /// The space the piece is placed on; none while it is not placed.
  engine::Ref<engine::SceneObject> PlacedOn() const { return m_placedOn; }

 protected:
  void OnStart() override;
  void OnPointerPress(const engine::PointerEvent& event) override;
  void OnPointerRelease(const engine::PointerEvent& event) override;

 private:
  void CheckPuzzleCompletion();
  void ShowLook(bool held);
  /// The space a release at `point` lands on: the one under the point, else the one under the
  /// piece's centre, else the one it touches.
  engine::Ref<engine::SceneObject> SpaceReleasedOver(engine::Vec2 point) const;
  void Place(PuzzleSpace& space);
  /// Puts the piece at `position` and keeps it there.
  void PutAt(engine::Vec3 position);

  engine::Ref<PuzzleGameManager> m_gameManager;
  engine::Ref<engine::SceneObject> m_placedOn;
};

}  // namespace DragAndDropPuzzle
