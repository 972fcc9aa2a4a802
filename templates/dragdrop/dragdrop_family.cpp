/*
 * Describes the drag-and-drop games to the framework as one family: their template types, the
 * function that registers their component classes, their scene checks and their sample names. The
 * dragdrop function builds this description once and hands out the same object on every call.
 * Registration is stored as a function pointer, so asking for the family registers nothing until
 * that function is called with a registry. A new game has to be entered in each list that applies
 * to it, as the lists are independent of one another.
 */
#include "framework/template_family.h"

#include "engine/content/component_registry.h"
#include "templates/dragdrop/bucket_contract.h"
#include "templates/dragdrop/bucket_game_manager.h"
#include "templates/dragdrop/bucket_item.h"
#include "templates/dragdrop/bucket_space.h"
#include "templates/dragdrop/bucket_timer_stage_handler.h"
#include "templates/dragdrop/counting_collision_event.h"
#include "templates/dragdrop/counting_contract.h"
#include "templates/dragdrop/counting_game_manager.h"
#include "templates/dragdrop/counting_instruction.h"
#include "templates/dragdrop/counting_item.h"
#include "templates/dragdrop/counting_space_attribute.h"
#include "templates/dragdrop/counting_stage_attribute.h"
#include "templates/dragdrop/cutting_contract.h"
#include "templates/dragdrop/drag_drop_cutting_connections.h"
#include "templates/dragdrop/drag_drop_cutting_game_manager.h"
#include "templates/dragdrop/drag_drop_cutting_node.h"
#include "templates/dragdrop/drag_and_drop_event.h"
#include "templates/dragdrop/drag_drop_puzzle_contract.h"
#include "templates/dragdrop/drag_drop_puzzle_game_manager.h"
#include "templates/dragdrop/drag_drop_puzzle_instruction.h"
#include "templates/dragdrop/drag_drop_puzzle_item.h"
#include "templates/dragdrop/drag_drop_puzzle_space_attribute.h"
#include "templates/dragdrop/drag_drop_puzzle_stage_attribute.h"
#include "templates/dragdrop/drag_and_drop_event_rigid_body.h"
#include "templates/dragdrop/inventory_item.h"
#include "templates/dragdrop/puzzle_contract.h"
#include "templates/dragdrop/puzzle_game_manager.h"
#include "templates/dragdrop/puzzle_item.h"
#include "templates/dragdrop/puzzle_space.h"
#include "templates/dragdrop/puzzle_timer_stage_handler.h"
#include "templates/dragdrop/shuffle_contract.h"
#include "templates/dragdrop/shuffle_game_manager.h"
#include "templates/dragdrop/shuffle_item.h"
#include "templates/dragdrop/shuffle_reset_button.h"
#include "templates/dragdrop/shuffle_space.h"
#include "templates/dragdrop/shuffle_wt_game_manager.h"

namespace {

// The first template argument is the class registered and the second, where given, the class it
// builds on. A base registered here stands above the classes that name it, as DragAndDropItem does
// above InventoryItem; keep that order when adding entries. GameManagerComponent is named as a
// base but is not registered by this function.
void RegisterDragDropClasses(engine::ComponentRegistry& registry) {
  using namespace DragAndDrop;
  // The shared core: items and spaces both build on the collision class, and the bucket and puzzle
  // games below extend these types.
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
  registry.Register<DragAndDropPuzzle::PuzzleGameManager, DragAndDropGameManager>();
  registry.Register<DragAndDropPuzzle::PuzzleItem, DragAndDropItem>();
  registry.Register<DragAndDropPuzzle::PuzzleSpace, DragAndDropSpace>();
  registry.Register<DragAndDropPuzzle::PuzzleTimerStageHandler>();
  // The counting game names none of the core classes as a base: its manager sits directly on the
  // framework's component, and its other classes are entered without one.
  registry.Register<DragDropCountingGameManager, framework::GameManager::GameManagerComponent>();
  registry.Register<DragDropCountingItem>();
  registry.Register<DragDropCountingSpaceAttribute>();
  registry.Register<DragDropCountingStageAttribute>();
  registry.Register<DragDropCountingInstruction>();
  registry.Register<DragDropCountingCollisionEvent>();
  registry.Register<DragAndDropShuffle::ShuffleGameManager, framework::GameManager::GameManagerComponent>();
  // This variant extends the shuffle manager and adds no space, item or button class of its own
  // here.
  registry.Register<DragAndDropShuffle::ShuffleWTGameManager, DragAndDropShuffle::ShuffleGameManager>();
  registry.Register<DragAndDropShuffle::ShuffleSpace>();
  registry.Register<DragAndDropShuffle::ShuffleItem>();
  registry.Register<DragAndDropShuffle::ShuffleResetButton>();
  registry.Register<DragAndDropCutting::DragDropCuttingGameManager, framework::GameManager::GameManagerComponent>();
  registry.Register<DragAndDropCutting::DragDropCuttingConnections>();
  registry.Register<DragAndDropCutting::DragDropCuttingNode>();
  // The DragDropPuzzle namespace is a different game from DragAndDropPuzzle above, despite the
  // similar names. Its manager builds directly on the framework's component, and its items and
  // spaces do not derive from the core's.
  registry.Register<DragDropPuzzle::DragDropPuzzleGameManager, framework::GameManager::GameManagerComponent>();
  registry.Register<DragDropPuzzle::DragDropPuzzleItem>();
  registry.Register<DragDropPuzzle::DragDropPuzzleSpaceAttribute>();
  registry.Register<DragDropPuzzle::DragDropPuzzleStageAttribute>();
  registry.Register<DragDropPuzzle::DragDropPuzzleInstruction>();
}

}  // namespace

namespace families {

/// The drag-and-drop core and the games built on it.
const framework::TemplateFamily& dragdrop() {
  // A function-local static is built on the first call, with initialisation that is thread-safe in
  // C++, and lives until the program ends, so callers may keep the reference. The lists differ in
  // length on purpose of content: five template types, six scene checks and seven samples. The
  // counting and placing games have a check and a sample but no template type, while the second
  // shuffle manager has a type and a sample but no check of its own.
  static const framework::TemplateFamily family{
      .name = "dragdrop",
      .templateTypes = {DragAndDropBucket::BucketGameManager::templateType, DragAndDropPuzzle::PuzzleGameManager::templateType,
                        DragAndDropShuffle::ShuffleGameManager::templateType, DragAndDropShuffle::ShuffleWTGameManager::templateType,
                        DragAndDropCutting::DragDropCuttingGameManager::templateType},
      .registerClasses = RegisterDragDropClasses,
      .sceneChecks = {DragAndDropBucket::CheckBucketContract, DragAndDropPuzzle::CheckPuzzleContract, CheckCountingContract,
                      DragAndDropShuffle::CheckShuffleContract, DragAndDropCutting::CheckCuttingContract,
                      DragDropPuzzle::CheckDragDropPuzzleContract},
      .samples = {"bucket", "puzzle", "counting", "shuffle", "shuffle_wt", "cutting", "drag_drop_puzzle"},
  };
  return family;
}

}  // namespace families
