#pragma once

#include "engine/core/world_system.h"

namespace engine {

class World;

/// Keeps the UI of a world in shape: lays out every root canvas (screen size, scale factor,
/// anchors) and shows every control's state at the end of each frame. Added by the first canvas
/// or event system that becomes live.
class UiSystem final : public WorldSystem {
 public:
  static UiSystem& Of(World& world);

  const char* Name() const override { return "UI"; }
  void LateFrame(World& world) override;
  /// Lays out every live root canvas; the event system does this before it hit-tests.
  void LayoutCanvases(World& world);
};

}  // namespace engine
