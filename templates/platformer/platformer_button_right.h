#pragma once

#include "templates/platformer/platformer_hold_button.h"

namespace platformer {

/// The button that walks the character to the right while it is held.
class PlatformerButtonRight : public PlatformerHoldButton {
 public:
  engine::FocusKey HoldKey() const override { return engine::FocusKey::Right; }

 protected:
  bool& Moving(PlatformerItemsController& walker) const override { return walker.IsMovingRight; }
};

}  // namespace platformer
