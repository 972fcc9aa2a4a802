/*
 * Handles a press on a right item and, for the last one, the end of the stage. Each press raises
 * the manager's count, and the press that brings it to the maximum starts NextStage. That routine
 * waits for the sound before the manager checks the answer and the stage goes.
 */
#include "templates/touch/response_correct.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "templates/touch/game_manager_interactive_touch.h"

namespace IntTouch {

engine::FieldList<ResponseCorrect> ResponseCorrect::ContentFields() {
  return {{"itemActiveSize", &ResponseCorrect::itemActiveSize, "set at start to the chosen picture's scale"}};
}

namespace {

engine::Ref<engine::Component> FindManager(engine::World& world) {
  const engine::Ref<engine::SceneObject> manager = world.Find("GameManager");
  return manager ? engine::Ref<engine::Component>(manager->GetComponent<GameManagerInteractiveTouch>().Get())
                 : engine::Ref<engine::Component>();
}

}  // namespace

void ResponseCorrect::OnStart() {
  pictures.Take(Object());
  objectTrueSound = GetComponent<engine::AudioSource>();
  const engine::Ref<engine::SceneObject> container = Object().Parent();
  stage = container ? container->Parent() : engine::Ref<engine::SceneObject>();
  gameManager = FindManager(GetWorld());
  // Read after Take has found the chosen picture and before a press enlarges it; it replaces a
  // value set in the content.
  itemActiveSize = pictures.itemActivated->GetTransform().LocalScale();
}

void ResponseCorrect::OnPointerPress(const engine::PointerEvent&) {
  auto& manager = dynamic_cast<GameManagerInteractiveTouch&>(*gameManager);
  pictures.Choose();
  manager.IncreaseTrueAnswerCount();
  if (objectTrueSound && objectTrueSound->clip) {
    objectTrueSound->loop = false;
    objectTrueSound->Play();
  }
  // With a maximum of 3, a press that leaves the count at 2 stops here, and the one that makes it
  // 3 starts the routine.
  if (manager.GetAnswerCount() == manager.GetMaxTrueAnswer()) StartRoutine(NextStage());
}

engine::Routine ResponseCorrect::NextStage() {
  co_await engine::WaitSeconds(objectTrueSound ? objectTrueSound->ClipLength() : 0);
  dynamic_cast<GameManagerInteractiveTouch&>(*gameManager).CheckAnswer();
  // Comes last because this item is itself inside the stage being destroyed.
  GetWorld().Destroy(*stage);
}

}  // namespace IntTouch
