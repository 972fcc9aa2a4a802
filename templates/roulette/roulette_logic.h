#pragma once

#include <optional>
#include <string>

#include "engine/content/color.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/ui/held_control.h"
#include "engine/ui/rect_transform.h"
#include "templates/roulette/roulette_game_manager.h"
#include "templates/roulette/roulette_stage_attribute.h"

namespace roulette {

/// A roulette wheel that opens and closes on its win marker: open, its strip ("ItemContainer":
/// "ItemTop", "ItemCenter", "ItemBottom") is dragged by the wheel's scroll view and wraps around;
/// closing snaps the item nearest the marker into it and judges it against `winValue`.
class RouletteLogic : public engine::Component, public engine::Turnable {
 public:
  std::string winValue;
  bool hasWon = false;
  bool isTouched = false;
  engine::Ref<engine::SceneObject> winMarker, scrollItem, background, selector;
  engine::Ref<engine::RectTransform> marker, sizeWinMarker;
  engine::Vec2 initialMarkerSizeDelta, winMarkerSizeDelta;
  engine::Vec2 rouletteCongtainerScale, rouletteScale;
  float screenYSize = 0;
  engine::Ref<engine::SceneObject> itemTop, itemCenter, itemBottom;
  engine::Vec2 topPosition, centerPosition, bottomPosition;
  engine::Color winColor, winOutlineColor, loseColor, loseOutlineColor, transparentColor;
  engine::Ref<RouletteGameManager> gameManager;
  engine::Ref<RouletteStageAttribute> stage;

  static engine::FieldList<RouletteLogic> ContentFields();
  const engine::MethodTable& Methods() const override;

  /// The win marker's press: opens the wheel, or closes and judges it. Ignored while the stage
  /// changes.
  void ShowRoullette();
  /// Snaps and judges, only in a frame in which the primary pointer was released or a touch ended.
  void CheckWinState();
  void ChangeStateWinOrLose(engine::SceneObject& item);
  /// The marker's world y minus the item's (positive when the item is below the marker).
  double DistanceObject(const engine::Transform& winMarkerTransform, const engine::SceneObject& item) const;
  /// A length in the scene's units scaled by the wheel, its container and the screen height.
  double ScaleWithScreenSize(double target) const;
  void ListenerMethod(engine::Vec2 value);
  /// Whether an item's name is the answer: both trimmed of blanks and upper-cased.
  static bool SameAnswer(const std::string& itemName, const std::string& answer);
  /// One item of the middle group, while the wheel is open.
  std::optional<engine::Vec2> TurnStep(engine::World& world) const override;

 protected:
  void OnStart() override;
  /// While open: the strip wraps around.
  void OnFrame() override;

 private:
  void SetImageColor(const engine::SceneObject& object, engine::Color color);
  void SetScroll(bool enabled);
  static void Place(const engine::Ref<engine::SceneObject>& group, engine::Vec2 slot);
  void MoveStrip(double dy);
};

}  // namespace roulette
