/*
 * Remembers one touched object at a time and judges it by the distance between centres in x and y.
 */
#include "templates/dragdrop/drag_and_drop_collision.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace DragAndDrop {

bool ParentIsNamed(const engine::SceneObject& object, std::string_view name) {
  const engine::Ref<engine::SceneObject> parent = object.Parent();
  return parent && parent->name == name;
}

engine::Ref<engine::SceneObject> DragAndDropCollision::GetSpace() const {
  if (CollidingItem && ParentIsNamed(*CollidingItem, "Space")) return CollidingItem;
  return {};
}

// Sets the object before any distance is measured; IsCollided waits for the first stay report.
void DragAndDropCollision::OnContactBegin(engine::SceneObject& other) { CollidingItem = other; }

void DragAndDropCollision::OnContactStay(engine::SceneObject& other) {
  const engine::Vec3 own = GetTransform().Position();
  const engine::Vec3 theirs = other.transform.Position();
  // The limit is exclusive: centres exactly 1 apart are not close, an offset of (0.5, 0.5), about
  // 0.71, is.
  const bool close = std::hypot(own.x - theirs.x, own.y - theirs.y) < closeDistance;
  // With several contacts the last one reported decides, and a distant one clears the object.
  CollidingItem = close ? engine::Ref<engine::SceneObject>(other) : engine::Ref<engine::SceneObject>();
  IsCollided = close;
}

void DragAndDropCollision::OnContactEnd(engine::SceneObject&) {
  CollidingItem.Reset();
  IsCollided = false;
}

}  // namespace DragAndDrop
