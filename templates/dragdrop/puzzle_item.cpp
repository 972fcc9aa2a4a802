#include "templates/dragdrop/puzzle_item.h"

#include <cmath>

#include "engine/core/pointer_event.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/stage_attribute.h"
#include "templates/dragdrop/pointer_world_point.h"
#include "templates/dragdrop/puzzle_space.h"

namespace DragAndDropPuzzle {

engine::FieldList<PuzzleItem> PuzzleItem::ContentFields() {
  return {{"ItemType", &PuzzleItem::ItemType, "the piece's type, matched against a space's accepted types"}};
}

const engine::MethodTable& PuzzleItem::Methods() const {
  static const engine::MethodTable table(DragAndDropItem::Methods(),
                                         {{"CheckPuzzleCompletion", engine::MethodTable::Bind(&PuzzleItem::CheckPuzzleCompletion)}});
  return table;
}

void PuzzleItem::OnStart() {
  const engine::Vec3 position = GetTransform().Position();
  InitialPosition = {position.x, position.y};
  m_gameManager = GetWorld().Find("GameManager")->GetComponent<PuzzleGameManager>();
  AudioSourceComponent = GetComponent<engine::AudioSource>();
  Object().ChildAt(0).GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
}

void PuzzleItem::ShowLook(bool held) {
  GetComponent<engine::SpriteRenderer>()->SetEnabled(!held);
  Object().ChildAt(0).GetComponent<engine::SpriteRenderer>()->SetEnabled(held);
}

void PuzzleItem::OnPointerPress(const engine::PointerEvent&) {
  PlayItemAudio();
  ShowLook(true);
  // Only a placed piece frees a space when lifted: a piece that merely still touches a filled
  // space (pressed again right after springing back from it) must not empty it.
  if (!HasDone || !m_placedOn) return;
  PuzzleGameManager& gameManager = *m_gameManager;
  if (gameManager.UseGlobalCounter) gameManager.DecreaseGlobalCounter(Value);
  m_placedOn->GetComponent<PuzzleSpace>()->ReloadSpaceState();
  m_placedOn.Reset();
  HasDone = false;
}

void PuzzleItem::OnPointerRelease(const engine::PointerEvent& event) {
  ShowLook(false);
  // The release decides the drop from where it happens, so a one-frame flick lands as surely as
  // a slow drag: the physics may not have reported the contact yet.
  const engine::Vec2 point = DragAndDrop::PointerWorldPoint(GetWorld(), event.position);
  const engine::Ref<engine::SceneObject> spaceObject = SpaceReleasedOver(point);
  if (spaceObject) {
    PuzzleSpace& space = *spaceObject->GetComponent<PuzzleSpace>();
    PuzzleGameManager& gameManager = *m_gameManager;
    if (!space.Accepts(ItemType)) {
      gameManager.SetStageAssestmentToFalse();
      gameManager.ActiveStage()->GetComponent<framework::StageAttribute>()->PlayWrongSound();
      ReloadItemState();
      gameManager.AddFalseCount();
      return;
    }
    const engine::Vec3 centre = spaceObject->transform.Position();
    const bool close = std::hypot(point.x - centre.x, point.y - centre.y) < closeDistance;
    if (close && !space.HasDone) {
      Place(space);
      return;
    }
  }
  ReloadItemState();
}

engine::Ref<engine::SceneObject> PuzzleItem::SpaceReleasedOver(engine::Vec2 point) const {
  // Where the pointer lets go decides first: a piece moved by its body may still trail the
  // pointer, over some other space, after a fast drag.
  const auto isPuzzleSpace = [](const engine::Ref<engine::SceneObject>& space) {
    return space && space->GetComponent<PuzzleSpace>();
  };
  if (const auto under = SpaceAt(point); isPuzzleSpace(under)) return under;
  const engine::Vec3 position = GetTransform().Position();
  if (const auto under = SpaceAt({position.x, position.y}); isPuzzleSpace(under)) return under;
  const engine::Ref<engine::SceneObject> touched = GetSpace();
  return isPuzzleSpace(touched) ? touched : engine::Ref<engine::SceneObject>();
}

void PuzzleItem::Place(PuzzleSpace& space) {
  PutAt(space.Object().transform.Position());
  PuzzleGameManager& gameManager = *m_gameManager;
  if (gameManager.UseGlobalCounter) gameManager.IncreaseGlobalCounter(Value);
  HasDone = true;
  m_placedOn = space.Object();
  gameManager.ActiveStage()->GetComponent<framework::StageAttribute>()->PlayCorrectSound();
  CallLater("CheckPuzzleCompletion", space.CheckSpaceCompletion());
}

void PuzzleItem::PutAt(engine::Vec3 position) {
  GetTransform().SetPosition(position);
  // A piece moved by its body must not drift off its space or its start, nor be carried back
  // under the pointer by a physics move still pending from the last drag.
  if (const engine::Ref<engine::RigidBody2D> body = GetComponent<engine::RigidBody2D>()) {
    body->SetVelocity({0, 0});
    if (body->bodyType != engine::BodyType::Static) body->MovePosition({position.x, position.y});
  }
}

void PuzzleItem::ReloadItemState() {
  HasDone = false;
  m_placedOn.Reset();
  PutAt({InitialPosition.x, InitialPosition.y, 0});
}

void PuzzleItem::CheckPuzzleCompletion() { m_gameManager->CheckPuzzleCompletion(); }

}  // namespace DragAndDropPuzzle
