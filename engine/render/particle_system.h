#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/color.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace engine {

/// Sparkles at its object. While playing it emits `rateOverTime` particles per second for
/// `duration` seconds (again and again with `loop`); `Emit` adds particles at once, playing or
/// not. Each particle lives `startLifetime` seconds; at most `maxParticles` live at once. Each
/// flies out from the object at `startSpeed`, in a direction of its own (spread evenly round the
/// circle in the order they come out). It counts every particle it emitted, so tests and
/// scripted runs can see it sparkle.
class ParticleSystem final : public Component {
 public:
  bool playOnStart = true;
  bool loop = true;
  float duration = 5;        // seconds
  float rateOverTime = 10;   // particles per second while playing
  float startLifetime = 1;   // seconds
  int maxParticles = 1000;
  float startSpeed = 1;    // world units per second, outwards
  float startSize = 0.1f;  // world units across
  Color startColor;

  struct Particle {
    float age = 0;       // seconds
    Vec2 direction;      // unit length
    /// Where it is, relative to the system's object, at `speed` units per second.
    Vec2 Offset(float speed) const { return direction * (speed * age); }
  };

  ParticleSystem() = default;
  /// A copy takes the settings; it has no particles and has emitted none.
  ParticleSystem(const ParticleSystem& other);

  void Play();
  /// Stops emitting; particles already out live on.
  void Stop();
  /// Removes the particles that are out.
  void Clear() { m_particles.clear(); }
  /// Emits `count` particles at once (fewer when `maxParticles` are out).
  void Emit(int count);
  bool IsPlaying() const { return m_playing; }
  int ParticleCount() const { return static_cast<int>(m_particles.size()); }
  const std::vector<Particle>& Particles() const { return m_particles; }
  /// Particles emitted since the system was made.
  std::int64_t EmittedCount() const { return m_emitted; }

  const MethodTable& Methods() const override;
  static FieldList<ParticleSystem> ContentFields();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  bool m_playing = false;
  float m_playTime = 0;
  float m_pending = 0;  // fractions of particles owed by the rate
  std::vector<Particle> m_particles;
  std::int64_t m_emitted = 0;
};

}  // namespace engine
