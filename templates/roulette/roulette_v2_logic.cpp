/*
 * Records the item that last entered a wheel's window and adjusts item alpha on entry and exit. A
 * press stores the wheel's object name in world-wide state, and only a wheel with that name
 * accepts entering items. The game manager reads currentActiveItem on release and clears it on the
 * next press.
 */
#include "templates/roulette/roulette_v2_logic.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/scroll_view.h"
#include "templates/roulette/roulette_v2_item.h"
#include "templates/roulette/wheel_step.h"

namespace roulette {

engine::FieldList<RouletteV2Logic> RouletteV2Logic::ContentFields() {
  return {{"correctItem", &RouletteV2Logic::correctItem, "object name of the wheel's correct item"},
          {"isAnswerCorrectLock", &RouletteV2Logic::isAnswerCorrectLock,
           "once right, the wheel locks and shows only its item"}};
}

std::string& RouletteV2Logic::activeRoulette() const { return GetWorld().State<RouletteWheelState>().activeRoulette; }

void RouletteV2Logic::SetScrollEnabled(bool enabled) {
  const engine::Ref<engine::ScrollView> scroll = GetComponent<engine::ScrollView>();
  if (!scroll) throw engine::MissingReferenceError("wheel " + Object().name + " has no ScrollView");
  scroll->SetEnabled(enabled);
}

std::optional<engine::Vec2> RouletteV2Logic::TurnStep(engine::World&) const {
  const engine::Ref<engine::ScrollView> scroll = GetComponent<engine::ScrollView>();
  if (!scroll || !scroll->IsEnabled() || !scroll->content) return std::nullopt;
  return WheelStep(scroll->content->Object());
}

void RouletteV2Logic::OnPointerDown(const engine::PointerEvent&) { activeRoulette() = Object().name; }

void RouletteV2Logic::OnContactBegin(engine::SceneObject& other) {
  // With wheel A pressed last, an item entering B's window is neither recorded nor given the
  // inside alpha, even if B's strip is still moving.
  if (Object().name != activeRoulette()) return;
  const engine::Ref<RouletteV2Item> item = other.GetComponent<RouletteV2Item>();
  if (!item) return;
  currentActiveItem = engine::Ref<engine::SceneObject>(other);
  item->SetAlpha(item->activeAlphaValue);
}

// There is no test for the active wheel here, so items fade on leaving whichever wheel was pressed
// last. currentActiveItem is kept, so an item that has already left can still be judged.
void RouletteV2Logic::OnContactEnd(engine::SceneObject& other) {
  const engine::Ref<RouletteV2Item> item = other.GetComponent<RouletteV2Item>();
  if (item) item->SetAlpha(item->inactiveAlphaValue);
}

}  // namespace roulette
