#pragma once

#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"

namespace IntTouch {

/// What a right or a wrong item of the first tapping game shows and is pressed through: its own
/// picture, the chosen picture of its first child, and the polygon collider fitted to its own
/// picture (none for an item without a sprite).
struct ItemPictures {
  engine::Ref<engine::SpriteRenderer> item;
  engine::Ref<engine::SpriteRenderer> itemActivated;
  engine::Ref<engine::PolygonCollider2D> buttonCollider;

  /// Takes the pictures of `object`, adds the collider when it has a sprite and hides the chosen
  /// picture (or shows it, when the scene hid it).
  void Take(engine::SceneObject& object);
  /// Shows whichever of the two pictures is hidden, hides the other.
  void Flip();
  /// Chosen: the collider off, the pictures flipped, the chosen picture 0.07 larger.
  void Choose();
  /// Back to waiting: the pictures flipped back, both scales `size`, the collider on.
  void Restore(engine::Vec3 size);
  /// The item picture shown and the chosen one hidden, both scales `size`, the collider on.
  void Reset(engine::Vec3 size);
  void SetColliderEnabled(bool enabled);
};

}  // namespace IntTouch
