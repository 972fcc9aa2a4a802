#pragma once

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"

namespace shooter {

class ShooterEnemy;
class ShooterPlayer;

/// A bullet of the hero (`shooterPlayer` set) or of an enemy (`shooterEnemy` set), pushed once
/// by its fire point. At its first contact it stops and resolves the hit: an enemy hit by the
/// hero explodes or shoots back, the hero hit by an enemy loses a heart. A bullet that meets
/// anything else, or leaves the camera's view, is lost: the hero may shoot again, and an enemy
/// waiting for its bullet stops waiting (so does one whose bullet is destroyed otherwise).
class ShooterBullet : public engine::Component {
 public:
  float bulletSpeed = 10;  // units per second given by the push (at mass 1)
  engine::Ref<engine::RigidBody2D> rb;
  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Ref<engine::CircleCollider2D> circleCollider;
  engine::Ref<ShooterPlayer> shooterPlayer;
  engine::Ref<ShooterEnemy> shooterEnemy;

  /// Whether it has met something or been lost; it flies no more.
  bool HasLanded() const { return m_landed; }

  static engine::FieldList<ShooterBullet> ContentFields();

 protected:
  void OnStart() override;
  /// Loses the bullet once it is out of the main camera's view.
  void OnFrame() override;
  void OnContactBegin(engine::SceneObject& other) override;
  void OnDestroy() override;

 private:
  engine::Routine Hit(engine::Ref<engine::SceneObject> other);
  void Disable();
  void Lose();

  bool m_landed = false;
};

}  // namespace shooter
