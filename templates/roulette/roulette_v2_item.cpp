/*
 * Gives a strip item its starting alpha and lets its wheel switch it between the two alpha values
 * as it enters and leaves the window.
 */
#include "templates/roulette/roulette_v2_item.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace roulette {

engine::FieldList<RouletteV2Item> RouletteV2Item::ContentFields() {
  return {{"inactiveAlphaValue", &RouletteV2Item::inactiveAlphaValue, "alpha outside the window"},
          {"activeAlphaValue", &RouletteV2Item::activeAlphaValue, "alpha inside the window"}};
}

void RouletteV2Item::SetAlpha(float alpha) {
  const engine::Ref<engine::CanvasGroup> group = GetComponent<engine::CanvasGroup>();
  if (!group) throw engine::MissingReferenceError("RouletteV2Item " + Object().name + " has no CanvasGroup");
  group->alpha = alpha;
}

// The outside alpha applies until a wheel accepts the item's contact and raises it.
void RouletteV2Item::OnStart() { SetAlpha(inactiveAlphaValue); }

}  // namespace roulette
