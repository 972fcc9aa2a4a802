#pragma once

#include "engine/content/field.h"
#include "engine/core/component.h"

namespace roulette {

/// An item of a wheel strip: see-through outside the wheel's window, opaque inside it, through
/// the canvas group on its object.
class RouletteV2Item : public engine::Component {
 public:
  float inactiveAlphaValue = 0.3f;
  float activeAlphaValue = 1;

  static engine::FieldList<RouletteV2Item> ContentFields();

  /// Sets the alpha of the item's canvas group; throws `MissingReferenceError` without one.
  void SetAlpha(float alpha);

 protected:
  void OnStart() override;
};

}  // namespace roulette
