#pragma once

#include <memory>
#include <vector>

#include "engine/content/field.h"
#include "engine/content/object_template.h"
#include "engine/core/component.h"
#include "engine/ui/slider.h"

namespace framework::progressionBar {

/// The stage-progress slider of the launcher scene ("ProgressionBarCanvas"): one mark per stage
/// of the loaded game; the game manager base moves it from mark to mark.
class ProgressionBar : public engine::Component {
 public:
  std::shared_ptr<const engine::ObjectTemplate> handlePrefab;
  engine::Ref<engine::Slider> slider;
  int stageCount = 0;
  std::vector<engine::Ref<engine::SceneObject>> handlePoints;
  engine::Ref<engine::SceneObject> particles;

  static engine::FieldList<ProgressionBar> ContentFields();

  /// Counts the loaded game's stages; with one stage or none the bar removes itself, otherwise it
  /// shows one mark per stage.
  void EnableProgressionBar();

 protected:
  void OnStart() override;
};

}  // namespace framework::progressionBar
