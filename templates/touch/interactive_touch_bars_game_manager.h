#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "framework/game_manager_component.h"
#include "templates/touch/interactive_touch_bars_column.h"

namespace IntTouchBars {

/// The bar-chart game ("interactive_touch_bars"): the child sets each column of the stage to a
/// height and presses the scene's "AnswerButton"; the stage is won when every column stands at
/// its correct height, otherwise it is one wrong answer and the columns start over.
class InteractiveTouchBarsGameManager : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "interactive_touch_bars";

  engine::Ref<engine::Button> answerButton;
  std::vector<engine::Ref<InteractiveTouchBarsColumn>> barColumns;

  const engine::MethodTable& Methods() const override;

  /// Judges the stage; the answer button is locked until the sound that follows has played.
  void AnswerButtonOnClick();

 protected:
  void OnStart() override;

 private:
  void InitializeBarsDependencies();
  bool IsWinStage() const;
  void WrongResponse();
  void ResetStage();
  void NextStage();
};

}  // namespace IntTouchBars
