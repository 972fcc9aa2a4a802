#pragma once

namespace engine {

class DrawList;
class ParticleSystem;
struct DrawView;

/// Where a particle system's particles fly: in world units from its object's position (a system
/// in the world), or in its object's own space (a system inside a UI tree, whose sizes and speeds
/// are then in the element's units and scale with the canvas).
enum class ParticleSpace { World, Local };

/// Adds one square per particle, `startSize` across where it has flown to, fading out over its
/// life.
void AddParticleDraws(const ParticleSystem& particles, ParticleSpace space, const DrawView& view, DrawList& list);

}  // namespace engine
