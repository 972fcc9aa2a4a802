#pragma once

#include "engine/core/component.h"

namespace launcher {

/// Marks the launcher's "UICamera" object, when it starts, to survive scene changes; the host
/// buttons draw through it.
class UICamera : public engine::Component {
 public:
  std::unique_ptr<engine::Component> Clone() const override { return CopyOf(*this); }

 protected:
  void OnStart() override;
};

}  // namespace launcher
