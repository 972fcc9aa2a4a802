#pragma once

#include "engine/core/ref.h"
#include "templates/dragdrop/shuffle_game_manager.h"

namespace DragAndDropShuffle {

/// The ordering game with a question window per stage ("dragdrop_shuffle_windows_tab"): the
/// stage's "QuestionButton" opens its "Question" window, and while it is open the slots and items
/// are hidden; the window's exit button shows them again.
class ShuffleWTGameManager : public ShuffleGameManager {
 public:
  static constexpr const char* templateType = "dragdrop_shuffle_windows_tab";

  void NextStage() override;

 protected:
  void OnStart() override;

 private:
  void InitializeShuffleWTGameManager();
  void EnableSpaceAndItems(bool isEnable);
  void ShowWindowDragDropShuffleWT();

  engine::Ref<engine::SceneObject> spaceContainer;
  engine::Ref<engine::SceneObject> itemContainer;
};

}  // namespace DragAndDropShuffle
