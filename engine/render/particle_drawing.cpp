/*
 * Turns each particle of a system into one quad without a texture, placed in world units and
 * passed through the view to render coordinates. Only the object's position enters, so its
 * rotation and scale leave the squares unchanged.
 */
#include "engine/render/particle_drawing.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_view.h"
#include "engine/render/particle_system.h"

namespace engine {

void AddParticleDraws(const ParticleSystem& particles, const DrawView& view, DrawList& list) {
  const Vec3 centre = particles.Object().transform.Position();
  const float half = std::max(particles.startSize, 0.0f) / 2;
  // Keeps the division by lifetime below away from zero.
  const float lifetime = particles.startLifetime > 0 ? particles.startLifetime : 1;
  const auto place = [&](Vec3 at) { return view.ToRender(centre + at); };
  for (const ParticleSystem::Particle& particle : particles.Particles()) {
    const Vec2 offset = particle.Offset(particles.startSpeed);
    const Vec3 at{offset.x, offset.y, 0};
    const Vec2 corners[4] = {place(at + Vec3{-half, -half, 0}), place(at + Vec3{-half, half, 0}),
                             place(at + Vec3{half, half, 0}), place(at + Vec3{half, -half, 0})};
    Color color = particles.startColor;
    // Alpha falls linearly: at 0.5 s of a 2 s lifetime, 75 percent remains.
    color.a *= std::clamp(1 - particle.age / lifetime, 0.0f, 1.0f);
    list.AddQuad(corners, nullptr, {}, color, particles.Object());
  }
}

}  // namespace engine
