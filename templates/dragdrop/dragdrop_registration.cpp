/*
 * Enters the shared drag-and-drop classes and the bucket game's classes into the registry it is
 * given, and keeps no state of its own. RegisterDragDropClasses in dragdrop_family.cpp begins with
 * the same eleven entries, so a changed base or an added core class has to be carried over there
 * too.
 */
#include "templates/dragdrop/dragdrop_registration.h"

#include "engine/content/component_registry.h"
#include "templates/dragdrop/bucket_game_manager.h"
#include "templates/dragdrop/bucket_item.h"
#include "templates/dragdrop/bucket_space.h"
#include "templates/dragdrop/bucket_timer_stage_handler.h"
#include "templates/dragdrop/drag_and_drop_event.h"
#include "templates/dragdrop/drag_and_drop_event_rigid_body.h"
#include "templates/dragdrop/inventory_item.h"

namespace DragAndDrop {

void RegisterDragDropComponents(engine::ComponentRegistry& registry) {
  // Bases come before the classes that name them: collision first, then item and space, then the
  // bucket types built on those.
  registry.Register<DragAndDropCollision>();
  registry.Register<DragAndDropItem, DragAndDropCollision>();
  registry.Register<DragAndDropSpace, DragAndDropCollision>();
  registry.Register<DragAndDropGameManager, framework::GameManager::GameManagerComponent>();
  registry.Register<DragAndDropEvent>();
  registry.Register<DragAndDropEventRigidBody>();
  registry.Register<InventoryItem, DragAndDropItem>();
  registry.Register<DragAndDropBucket::BucketGameManager, DragAndDropGameManager>();
  registry.Register<DragAndDropBucket::BucketItem, DragAndDropItem>();
  registry.Register<DragAndDropBucket::BucketSpace, DragAndDropSpace>();
  registry.Register<DragAndDropBucket::BucketTimerStageHandler>();
}

}  // namespace DragAndDrop
