#pragma once

#include "templates/platformer/platformer_hold_button.h"

namespace platformer {

/// The button that walks the character to the left while it is held.
class PlatformerButtonLeft : public PlatformerHoldButton {
 public:
  engine::FocusKey HoldKey() const override { return engine::FocusKey::Left; }

 protected:
  bool& Moving(PlatformerItemsController& walker) const override { return walker.IsMovingLeft; }
};

}  // namespace platformer
