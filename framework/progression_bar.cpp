/*
 * Builds the row of stage marks on the progress slider. OnStart takes the references and hides the
 * bar; EnableProgressionBar, which relies on those references, counts the stages and then shows
 * the bar or destroys it.
 */
#include "framework/progression_bar.h"

#include "engine/core/text_format.h"
#include "engine/core/world.h"

namespace framework::progressionBar {

engine::FieldList<ProgressionBar> ProgressionBar::ContentFields() {
  return {{"handlePrefab", &ProgressionBar::handlePrefab, "one stage mark, itself carrying a slider"}};
}

void ProgressionBar::OnStart() {
  engine::World& world = GetWorld();
  world.MarkPersistent(Object());
  slider = Object().FindChild("Slider")->GetComponent<engine::Slider>();
  for (const auto& child : Object().Children()) child->SetActive(false);
  particles = Object().FindPath("Slider/Background/Fill Area/Particle System");
}

void ProgressionBar::EnableProgressionBar() {
  engine::World& world = GetWorld();
  stageCount = 0;
  // Looks at every object named "Stage" and counts only children whose own name contains "Stage".
  for (const auto& stage : world.FindAll("Stage")) {
    for (const auto& child : stage->Children()) stageCount += engine::Contains(child->name, "Stage") ? 1 : 0;
  }
  // The loop at the end activates direct children only, so the deeper sparkles stay off until
  // AddProgressionBarValue turns them on.
  particles->SetActive(false);
  if (stageCount <= 1) {
    world.Destroy(Object());
    return;
  }
  slider->SetValue(0);
  slider->SetMaxValue(static_cast<float>(stageCount));
  const engine::SceneObject& mark = handlePrefab->Root();
  for (int i = 1; i <= stageCount; ++i) {
    engine::SceneObject& copy = world.Instantiate(mark, mark.transform.LocalPosition(), {0, 0, 0});
    copy.SetParent(&Object(), false);
    handlePoints.emplace_back(copy);
    copy.name = mark.name + std::to_string(i);
    engine::Slider& own = *copy.GetComponent<engine::Slider>();
    own.SetMaxValue(static_cast<float>(stageCount));
    // Each mark sits slightly past its whole number: mark 2 gets 2.05, while the bar itself stops
    // at about 2.
    own.SetValue(static_cast<float>(i) + 0.05f);
  }
  for (const auto& child : Object().Children()) child->SetActive(true);
}

}  // namespace framework::progressionBar
