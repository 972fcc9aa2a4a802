#pragma once

#include "engine/core/component.h"

namespace shooter {

/// Turns its object towards the pointer every frame (mirrored when the pointer is on its left).
/// `Downpos`, `Middle` and `Up` move it to one of three aims; content calls them by name.
class ShooterShootPos : public engine::Component {
 public:
  const engine::MethodTable& Methods() const override;

  void Downpos();
  void Middle();
  void Up();

 protected:
  void OnFrame() override;
};

}  // namespace shooter
