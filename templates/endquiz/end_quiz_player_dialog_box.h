#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handler.h"

namespace endQuizBattle {

/// The container of the answer boxes; keeps the box the child chose.
class EndQuizPlayerDialogBoxController : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> currentlyActive;

  /// Clears the choice, hiding its highlight.
  void InitializePlayerDialogController();

 protected:
  void OnEnable() override;
};

/// One answer box: a press chooses it and shows its highlight ("ActiveImage").
class EndQuizPlayerSingleDialogBox : public engine::Component, public engine::PointerHandler {
 public:
  bool isAnswer = false;
  engine::Ref<EndQuizPlayerDialogBoxController> dialogController;
  engine::Ref<engine::SceneObject> activeImage;

  void InitializeSingleDialogBox();
  void AnswerOnClick();

  engine::UiEvent HandledUiEvents() const override { return engine::UiEvent::Down; }

 protected:
  void OnPointerDown(const engine::PointerEvent& event) override;
};

}  // namespace endQuizBattle
