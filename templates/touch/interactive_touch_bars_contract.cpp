/*
 * Walks a bars scene from its manager down to the single segments and records what the game would
 * stumble over. A scene without the manager is left alone, and without a stage list the check ends
 * after the button. For each stage the columns are first collected from the whole subtree, then
 * judged one by one through the shared checker, which carries the file name and the issue list.
 */
#include "templates/touch/interactive_touch_bars_contract.h"

#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/ui/button.h"
#include "templates/touch/interactive_touch_bars_column.h"
#include "templates/touch/interactive_touch_bars_game_manager.h"
#include "templates/touch/touch_scene_checker.h"

namespace IntTouchBars {

namespace {

// Tests the object itself before its children, so a column is found at any depth below the stage.
void CollectColumns(const engine::SceneObject& object, std::vector<const InteractiveTouchBarsColumn*>& out) {
  if (const InteractiveTouchBarsColumn* column = object.GetComponent<InteractiveTouchBarsColumn>().Get()) out.push_back(column);
  for (const auto& child : object.Children()) CollectColumns(*child, out);
}

// Only direct children count as segments, because a segment looks for its column on its immediate
// parent and would find none from deeper down.
void CheckColumn(touch::TouchSceneChecker& check, const InteractiveTouchBarsColumn& column) {
  const engine::SceneObject& object = column.Object();
  int segments = 0;
  for (const auto& child : object.Children()) {
    const InteractiveTouchBarsItem* segment = child->GetComponent<InteractiveTouchBarsItem>().Get();
    if (!segment) continue;
    ++segments;
    if (!segment->image) check.Error(*child, "needs its image set (the picture that shows the segment on or off)");
    if (!segment->activeSprite || !segment->inactiveSprite) check.Error(*child, "needs both activeSprite and inactiveSprite");
  }
  // Zero is a valid height, the empty column. With 5 segments the heights 0 to 5 pass, while 6 or
  // -1 gives the warning.
  if (segments == 0) {
    check.Error(object, "needs segments (InteractiveTouchBarsItem) as its children");
  } else if (column.correctValue < 0 || column.correctValue > segments) {
    check.Warning(object, "the correct height " + std::to_string(column.correctValue) + " is not one of its " +
                              std::to_string(segments) + " segments, so the stage cannot be won");
  }
}

}  // namespace

void CheckInteractiveTouchBarsContract(const engine::SceneContent& content, std::string_view file,
                                       engine::ContentIssues& issues) {
  touch::TouchSceneChecker check(*content.scene, file, issues);
  const InteractiveTouchBarsGameManager* manager = check.FindComponent<InteractiveTouchBarsGameManager>();
  if (!manager) return;
  // The manager throws at start when this button is missing, so the check names it beforehand.
  check.Named<engine::Button>(manager->Object(), "AnswerButton", "Button", "the bars game");
  const engine::SceneObject* stages = check.Stages(manager->Object(), "InteractiveTouchBarsGameManager");
  if (!stages) return;
  for (const auto& stage : stages->Children()) {
    check.StageSounds(*stage);
    std::vector<const InteractiveTouchBarsColumn*> columns;
    CollectColumns(*stage, columns);
    if (columns.empty()) check.Warning(*stage, "has no column, so the answer button wins it at once");
    for (const InteractiveTouchBarsColumn* column : columns) CheckColumn(check, *column);
  }
}

}  // namespace IntTouchBars
