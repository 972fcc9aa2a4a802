#pragma once

#include "engine/core/component.h"

namespace launcher {

/// Marks the launcher's "UICamera" object, when it starts, to survive scene changes; the host
/// buttons draw through it.
class UICamera : public engine::Component {
 public:

 protected:
  void OnStart() override;
};

}  // namespace launcher
