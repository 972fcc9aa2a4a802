#pragma once

#include <string>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "templates/dragdrop/counting_game_manager.h"
#include "templates/dragdrop/counting_stage_attribute.h"

/// A space of the counting game: it adds up the values of the items dragged onto its
/// "WinMarker", shows the count on its label and speaks it. It is complete when the count
/// equals `WinStateValue` exactly.
class DragDropCountingSpaceAttribute : public engine::Component {
 public:
  int WinStateValue = 0;
  engine::Ref<engine::Text> counterText;

  static engine::FieldList<DragDropCountingSpaceAttribute> ContentFields();

  /// Counts an item in: the new count is spoken and shown, then the stage may be judged.
  void IncreaseScore(int scoreAddition);
  int GetScore() const { return score; }
  void ClearScore();
  bool GetWinStatus() const { return score == WinStateValue; }
  /// The label at 0: its authored text followed by "0", or a bare "0" when it was authored "0".
  void InitTextCounter();

 protected:
  void OnStart() override;

 private:
  int score = 0;
  std::string initialText;
  engine::Ref<DragDropCountingStageAttribute> stageAttribute;
  engine::Ref<DragDropCountingGameManager> gameManager;
};
