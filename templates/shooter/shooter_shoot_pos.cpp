/*
 * Keeps an object pointed at the pointer: each frame the angle is measured in screen pixels, while
 * the side to face is decided in world coordinates. The three position methods are published
 * through `Methods` under their names and set fixed local positions, from which the next frame
 * measures its angle.
 */
#include "templates/shooter/shooter_shoot_pos.h"

#include <cmath>
#include <numbers>

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"

namespace shooter {

const engine::MethodTable& ShooterShootPos::Methods() const {
  static const engine::MethodTable table(Component::Methods(),
                                         {{"Downpos", engine::MethodTable::Bind(&ShooterShootPos::Downpos)},
                                          {"Middle", engine::MethodTable::Bind(&ShooterShootPos::Middle)},
                                          {"Up", engine::MethodTable::Bind(&ShooterShootPos::Up)}});
  return table;
}

void ShooterShootPos::OnFrame() {
  const engine::Ref<engine::Camera> camera = engine::Camera::Main(GetWorld());
  if (!camera) throw engine::MissingReferenceError("no main camera to follow the pointer through");
  const engine::Vec2 pointer = engine::InputSystem::Of(GetWorld()).Pointers().PrimaryPosition();
  engine::Transform& transform = GetTransform();
  const engine::Vec3 own = camera->WorldToScreenPoint(transform.Position());
  // `atan2` also copes with a pointer straight above or below. A pointer 100 pixels right and 100
  // up gives 45 degrees.
  const float angle = std::atan2(pointer.y - own.y, pointer.x - own.x) * (180.0f / std::numbers::pi_v<float>);
  const engine::Vec3 pointerInWorld = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  if (pointerInWorld.x < transform.Position().x) {
    // The half turn about x keeps the object from standing upside down when it faces left. It also
    // reverses the sense of the turn about z, hence the negated angle.
    transform.SetEulerAngles({180, 0, -angle});
  } else {
    transform.SetEulerAngles({0, 0, angle});
  }
}

void ShooterShootPos::Downpos() { GetTransform().SetLocalPosition({-2.5f, 0.1f, 0}); }

void ShooterShootPos::Middle() { GetTransform().SetLocalPosition({-2.1f, 0.7f, 0}); }

void ShooterShootPos::Up() { GetTransform().SetLocalPosition({-2.6f, 1.57f, 0}); }

}  // namespace shooter
