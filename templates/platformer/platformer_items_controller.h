#pragma once

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/animator.h"
#include "engine/ui/rect_transform.h"
#include "templates/platformer/platformer_items_attribute.h"

namespace platformer {

/// "PlatformerItems": walks the character (its child named with "Actor") while a move button is
/// held, and scrolls the platform row ("Items") and the background once the character reaches the
/// edge of its walking range. Positions are anchored positions in canvas units.
class PlatformerItemsController : public engine::Component {
 public:
  bool IsMovingLeft = false;   // set by the buttons
  bool IsMovingRight = false;
  float movementSpeed = 500;   // canvas units per second
  engine::Ref<engine::Animator> characterAnimator;
  engine::Ref<engine::RectTransform> characterRectTransform;
  float XCharacterPosition = 0;
  float yCharacterPosition = 0;
  float maxCharacterClampX = 0;
  float minCharacterClampX = 0;
  engine::Ref<engine::RectTransform> platformRectTransform;
  engine::Ref<PlatformerItemsAttribute> platformAttribute;
  float XPlatformPosition = 0;  // the row's scroll
  float yPlatformPosition = 0;
  float maxPlatformClampX = 0;
  float minPlatformClampX = 0;
  bool parallax = false;
  engine::Ref<engine::RectTransform> backgroundRectTransform1;  // "frontImage"
  engine::Ref<engine::RectTransform> backgroundRectTransform2;  // "backImage"
  float xBackgroundPosition = 0;

  static engine::FieldList<PlatformerItemsController> ContentFields();

  /// One frame of walking: the range is tested before the step, so the character passes its
  /// limit by at most one step; then the row's scroll is clamped and everything placed.
  void Move();

 protected:
  /// Finds the row, its attribute and the character, the background layers when `parallax` is
  /// on, and sets the ranges from the word's length. Throws for a missing part; the controller
  /// then stays still.
  void OnStart() override;
  void OnFrame() override;

 private:
  bool m_ready = false;
};

}  // namespace platformer
