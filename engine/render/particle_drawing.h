#pragma once

namespace engine {

class DrawList;
class ParticleSystem;
struct DrawView;

/// Adds one square per particle, `startSize` world units across where it has flown to from its
/// object's position, fading out over its life. Sizes and speeds are world units wherever the
/// system is, inside a UI tree too (the tree's scale does not apply to them).
void AddParticleDraws(const ParticleSystem& particles, const DrawView& view, DrawList& list);

}  // namespace engine
