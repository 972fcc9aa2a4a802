/*
 * Measures the screen distance between a strip's first two active items, giving no result when
 * either cannot be placed on the screen.
 */
#include "templates/roulette/wheel_step.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/event_system.h"

namespace roulette {

std::optional<engine::Vec2> WheelStep(const engine::SceneObject& strip) {
  std::vector<engine::Vec2> points;
  for (const engine::Ref<engine::SceneObject>& item : strip.Children()) {
    // Hidden items take no part, so the step spans the first two that are active.
    if (!item->ActiveInHierarchy()) continue;
    const std::optional<engine::Vec2> point = engine::EventSystem::ScreenPointAt(*item, {0.5f, 0.5f});
    if (!point) return std::nullopt;
    points.push_back(*point);
    if (points.size() == 2) return points[1] - points[0];
  }
  return std::nullopt;
}

}  // namespace roulette
