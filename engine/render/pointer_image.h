#pragma once

#include <memory>

#include "engine/content/texture.h"
#include "engine/core/math_types.h"

namespace engine {

class World;

/// The picture the mouse pointer is drawn with in a world's window: a texture with its hot spot
/// (the pixel that points, from the texture's top-left corner), or the system's arrow.
class PointerImage {
 public:
  std::shared_ptr<const Texture> texture;  // null: the system's arrow
  Vec2 hotSpot;                            // pixels from the top-left corner

  /// The world's pointer image.
  static const PointerImage& Of(World& world);
  /// Sets it; a hot spot outside the texture logs an error and is moved onto its nearest edge.
  static void Set(World& world, std::shared_ptr<const Texture> texture, Vec2 hotSpot);
};

}  // namespace engine
