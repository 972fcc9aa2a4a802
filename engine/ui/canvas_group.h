#pragma once

#include <memory>

#include "engine/content/field.h"
#include "engine/core/component.h"

namespace engine {

class SceneObject;

/// Settings for a whole subtree of UI elements: alpha multiplies the colours below, and the
/// subtree can stop catching pointer hits or stop being pressable. Groups on ancestors combine
/// until one that ignores its parents. A disabled group has no effect.
class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;    // buttons and sliders below can be pressed
  bool blocksRaycasts = true;  // graphics below catch pointer hits
  bool ignoreParentGroups = false;

  /// Whether graphics on `object` may catch hits, as the groups on it and above it say.
  static bool AllowsHits(const SceneObject& object);
  /// Whether controls on `object` may be pressed, as the groups on it and above it say.
  static bool AllowsInteraction(const SceneObject& object);
  /// The product of the alphas of the groups on `object` and above it.
  static float CombinedAlpha(const SceneObject& object);

  static FieldList<CanvasGroup> ContentFields();
};

}  // namespace engine
