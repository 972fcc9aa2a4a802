/*
 * Moves an item with the pointer and judges it by the contacts it makes on the way, not by where
 * it is let go. A press marks it as touched, without which contacts are ignored. Touching a marker
 * leads through DropOnMarker either to a refusal or to acceptance, which may complete the space
 * and then removes the item. Release clears the state of the drag and sends an item that was not
 * accepted home. The stage supplies the sounds, while the game manager is told of wrong answers
 * and full spaces.
 */
#include "templates/dragdrop/drag_drop_puzzle_item.h"

#include "engine/core/engine_errors.h"
#include "engine/core/pointer_event.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "templates/dragdrop/drag_drop_puzzle_game_manager.h"
#include "templates/dragdrop/drag_drop_puzzle_space_attribute.h"
#include "templates/dragdrop/drag_drop_puzzle_stage_attribute.h"
#include "templates/dragdrop/pointer_world_point.h"

namespace DragDropPuzzle {

namespace {

void Toggle(engine::SpriteRenderer& sprite) { sprite.SetEnabled(!sprite.IsEnabled()); }

engine::SpriteRenderer& FirstChildSprite(const engine::SceneObject& object) {
  if (object.ChildCount() == 0) throw engine::MissingReferenceError("'" + object.Path() + "' has no child with its other look");
  return *object.ChildAt(0).GetComponent<engine::SpriteRenderer>();
}

}  // namespace

engine::FieldList<DragDropPuzzleItem> DragDropPuzzleItem::ContentFields() {
  return {{"spaceName", &DragDropPuzzleItem::spaceName, "the name of the space the item belongs in"}};
}

void DragDropPuzzleItem::OnStart() {
  engine::SceneObject& object = Object();
  m_item = GetComponent<engine::SpriteRenderer>();
  if (m_item && m_item->sprite) object.AddComponent<engine::PolygonCollider2D>();
  engine::World& world = GetWorld();
  const engine::Ref<engine::SceneObject> manager = world.Find("GameManager");
  m_gameManager = manager ? engine::Ref<engine::Component>(manager->GetComponent<DragDropPuzzleGameManager>())
                          : engine::Ref<engine::Component>();
  const engine::Ref<engine::SceneObject> stage = object.Parent();
  m_stageAttribute = stage ? engine::Ref<engine::Component>(stage->GetComponent<DragDropPuzzleStageAttribute>())
                           : engine::Ref<engine::Component>();
  m_body = GetComponent<engine::RigidBody2D>();
  // Home position and sorting order are read before any drag can change them, because release
  // restores both.
  m_firstPosition = GetTransform().Position();
  m_itemActivated = FirstChildSprite(object);
  m_itemActivated->SetEnabled(false);
  m_initOrder = m_item->sortingOrder;
}

// The reference is kept as a plain Component and cast on each use, so the header needs only a
// forward declaration of the manager. A missing manager therefore shows up at the first use, not
// in OnStart.
DragDropPuzzleGameManager& DragDropPuzzleItem::Manager() const {
  auto* manager = dynamic_cast<DragDropPuzzleGameManager*>(m_gameManager.Get());
  if (!manager) throw engine::MissingReferenceError("there is no DragDropPuzzleGameManager on \"GameManager\"");
  return *manager;
}

DragDropPuzzleStageAttribute& DragDropPuzzleItem::Stage() const {
  auto* stage = dynamic_cast<DragDropPuzzleStageAttribute*>(m_stageAttribute.Get());
  if (!stage) throw engine::MissingReferenceError("the parent of item '" + Object().Path() + "' has no DragDropPuzzleStageAttribute");
  return *stage;
}

void DragDropPuzzleItem::OnPointerPress(const engine::PointerEvent&) {
  m_isTouched = true;
  Toggle(*m_item);
  Toggle(*m_itemActivated);
  if (const engine::Ref<engine::AudioSource> sound = GetComponent<engine::AudioSource>(); sound && sound->clip) sound->Play();
  m_item->sortingOrder = 5;
}

void DragDropPuzzleItem::OnPointerDrag(const engine::PointerEvent& event) {
  const engine::Vec2 point = DragAndDrop::PointerWorldPoint(GetWorld(), event.position);
  // On a marker DropOnMarker has made the body Static, so the item is placed through its
  // transform. Once the contact ends the flag clears, and the next drag step takes the body path
  // below again.
  if (m_isItem || m_isWinMarker) {
    GetTransform().SetPosition({point.x, point.y, 0});
    return;
  }
  engine::RigidBody2D& body = *m_body;
  // The body must be Dynamic to be moved through physics, but gravity, spin and leftover velocity
  // would pull it off the pointer, so they are cancelled on every drag step.
  body.bodyType = engine::BodyType::Dynamic;
  body.freezeRotation = true;
  body.MovePosition(point);
  body.mass = 0.0001f;
  body.gravityScale = 0;
  body.SetVelocity({0, 0});
  body.AddForce({0, 0});
}

void DragDropPuzzleItem::OnContactBegin(engine::SceneObject& other) {
  // Only the item being held judges its contacts; the one it bumps into stays passive.
  if (!m_isTouched) return;
  if (other.name == "WinMarker") DropOnMarker(other);
  if (other.tag == "Item") {
    if (const engine::Ref<engine::SpriteRenderer> sprite = other.GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = 2;
    m_isItem = true;
  }
}

// Checks run in order: right space, not yet accepted, space open. A space whose GetOrder() is 2
// refuses even its own item until DecreaseStepOrder has brought it to 1.
void DragDropPuzzleItem::DropOnMarker(engine::SceneObject& marker) {
  m_isWinMarker = true;
  const engine::Ref<engine::SceneObject> parent = marker.Parent();
  if (!parent) throw engine::MissingReferenceError("the marker '" + marker.Path() + "' has no space above it");
  engine::SceneObject& space = *parent;
  m_body->bodyType = engine::BodyType::Static;
  if (spaceName != space.name) {
    WrongDrop();
    return;
  }
  // A further contact after acceptance must not lower the space's count a second time.
  if (m_isCounted) return;
  DragDropPuzzleSpaceAttribute& attribute = *space.GetComponent<DragDropPuzzleSpaceAttribute>();
  if (attribute.GetOrder() != 1) {
    WrongDrop();
    return;
  }
  Stage().PlayCorrectSound();
  m_isCounted = true;
  attribute.DecreaseMaxItem();
  // With maxItem 2, the first item leaves 1 and the second leaves 0, which completes the space.
  // The test is for exactly 0, so maxItem has to start at 1 or more.
  if (attribute.GetMaxItem() == 0) CompleteSpace(space);
  GetWorld().Destroy(Object());
}

// Reverses what the space's OnStart set up: each image hides its own sprite and shows its child's.
// The manager is told last, when both images already have their completed look.
void DragDropPuzzleItem::CompleteSpace(engine::SceneObject& space) {
  for (const char* image : {"FrontImage", "BackImage"}) {
    const engine::Ref<engine::SceneObject> part = space.FindChild(image);
    if (!part) throw engine::MissingReferenceError("space '" + space.Path() + "' has no child \"" + image + "\"");
    part->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
    FirstChildSprite(*part).SetEnabled(true);
    part->AddComponent<engine::PolygonCollider2D>();
  }
  Manager().MarkSpaceCompletion();
}

// Runs while the item is still held, and hides both looks until release. An item dragged over
// three wrong markers in one drag plays the wrong sound three times but adds one wrong answer,
// since m_isFalseAndCounted is cleared only on release.
void DragDropPuzzleItem::WrongDrop() {
  if (m_isCounted) return;
  Stage().PlayWrongSound();
  m_item->SetEnabled(false);
  m_itemActivated->SetEnabled(false);
  if (!m_isFalseAndCounted) {
    Manager().AddFalseCount();
    m_isFalseAndCounted = true;
  }
}

void DragDropPuzzleItem::OnContactEnd(engine::SceneObject& other) {
  if (other.tag == "Item") m_isItem = false;
  if (other.name == "WinMarker") m_isWinMarker = false;
}

void DragDropPuzzleItem::OnPointerRelease(const engine::PointerEvent&) {
  // Cleared before the item is moved home, so contacts met by that jump are not judged as drops.
  m_isTouched = m_isItem = m_isWinMarker = false;
  m_item->SetEnabled(true);
  m_itemActivated->SetEnabled(false);
  m_isFalseAndCounted = false;
  m_body->bodyType = engine::BodyType::Kinematic;
  // An accepted item stays where it was dropped; any other returns to its start.
  if (m_isCounted) {
    m_isCounted = false;
  } else {
    GetTransform().SetPosition(m_firstPosition);
  }
  m_item->sortingOrder = m_initOrder;
}

}  // namespace DragDropPuzzle
