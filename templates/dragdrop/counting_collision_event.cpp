/*
 * Swaps a space's two plain sprites for highlighted ones during a contact. The start looks the
 * renderers up among this object's siblings and their first children, and both contact callbacks
 * then go through one switch.
 */
#include "templates/dragdrop/counting_collision_event.h"

#include <string>

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"

namespace {

// Throws when there is no parent or no such child, so the reference returned is to an existing
// object.
engine::SceneObject& SpaceImage(const engine::SceneObject& self, const char* name) {
  const engine::Ref<engine::SceneObject> space = self.Parent();
  const engine::Ref<engine::SceneObject> image = space ? space->FindChild(name) : engine::Ref<engine::SceneObject>();
  if (!image) throw engine::MissingReferenceError("the space of '" + self.Path() + "' has no child \"" + name + "\"");
  return *image;
}

}  // namespace

void DragDropCountingCollisionEvent::OnStart() {
  engine::SceneObject& front = SpaceImage(Object(), "FrontImage");
  frontImage = front.GetComponent<engine::SpriteRenderer>();
  activeFrontImage = front.ChildAt(0).GetComponent<engine::SpriteRenderer>();
  engine::SceneObject& back = SpaceImage(Object(), "BackImage");
  backImage = back.GetComponent<engine::SpriteRenderer>();
  activeBackImage = back.ChildAt(0).GetComponent<engine::SpriteRenderer>();
}

// A plain renderer is on exactly when its highlighted partner is off, so the two are not shown
// together.
void DragDropCountingCollisionEvent::Highlight(bool lit) {
  frontImage->SetEnabled(!lit);
  backImage->SetEnabled(!lit);
  activeFrontImage->SetEnabled(lit);
  activeBackImage->SetEnabled(lit);
}

void DragDropCountingCollisionEvent::OnContactBegin(engine::SceneObject&) { Highlight(true); }

void DragDropCountingCollisionEvent::OnContactEnd(engine::SceneObject&) { Highlight(false); }
