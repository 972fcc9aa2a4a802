/*
 * Works out what a whole subtree of UI elements inherits from its groups: whether it catches hits,
 * whether it can be pressed and how opaque it is.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/scene_object.h"

namespace engine {

namespace {

/// Visits the enabled groups from `object` upwards until `visit` returns false or a group
/// ignores its parents.
template <class Visit>
void ForEachGroup(const SceneObject& object, Visit visit) {
  for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
    bool stop = false;
    for (const Ref<CanvasGroup>& group : at->GetComponents<CanvasGroup>()) {
      if (!group->IsEnabled()) continue;
      if (!visit(*group)) return;
      stop = stop || group->ignoreParentGroups;
    }
    // The flag is read after the whole object is done, so groups beside one that ignores its
    // parents still count.
    if (stop) return;
  }
}

}  // namespace

FieldList<CanvasGroup> CanvasGroup::ContentFields() {
  return {{"alpha", &CanvasGroup::alpha},
          {"interactable", &CanvasGroup::interactable, "controls below can be pressed"},
          {"blocksRaycasts", &CanvasGroup::blocksRaycasts, "graphics below catch pointer hits"},
          {"ignoreParentGroups", &CanvasGroup::ignoreParentGroups}};
}

bool CanvasGroup::AllowsHits(const SceneObject& object) {
  bool allowed = true;
  // The assignment's value steers the walk, so the first false ends it and is the answer.
  ForEachGroup(object, [&](const CanvasGroup& group) { return allowed = group.blocksRaycasts; });
  return allowed;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& group) { return allowed = group.interactable; });
  return allowed;
}

float CanvasGroup::CombinedAlpha(const SceneObject& object) {
  // Without groups the product stays 1; alphas of 0.5 on two levels give 0.25.
  float product = 1;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    product *= group.alpha;
    return true;
  });
  return product;
}

}  // namespace engine
