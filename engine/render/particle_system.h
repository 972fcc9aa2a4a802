#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/color.h"
#include "engine/content/field.h"
#include "engine/core/component.h"

namespace engine {

/// Sparkles at its object. While playing it emits `rateOverTime` particles per second for
/// `duration` seconds (again and again with `loop`); `Emit` adds particles at once, playing or
/// not. Each particle lives `startLifetime` seconds; at most `maxParticles` live at once. It
/// counts every particle it emitted, so tests and scripted runs can see it sparkle.
class ParticleSystem final : public Component {
 public:
  bool playOnStart = true;
  bool loop = true;
  float duration = 5;        // seconds
  float rateOverTime = 10;   // particles per second while playing
  float startLifetime = 1;   // seconds
  int maxParticles = 1000;
  Color startColor;

  ParticleSystem() = default;
  /// A copy takes the settings; it has no particles and has emitted none.
  ParticleSystem(const ParticleSystem& other);

  void Play();
  /// Stops emitting; particles already out live on.
  void Stop();
  /// Removes the particles that are out.
  void Clear() { m_ages.clear(); }
  /// Emits `count` particles at once (fewer when `maxParticles` are out).
  void Emit(int count);
  bool IsPlaying() const { return m_playing; }
  int ParticleCount() const { return static_cast<int>(m_ages.size()); }
  /// Particles emitted since the system was made.
  std::int64_t EmittedCount() const { return m_emitted; }

  const MethodTable& Methods() const override;
  static FieldList<ParticleSystem> ContentFields();
  std::unique_ptr<Component> Clone() const override { return CopyOf(*this); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  bool m_playing = false;
  float m_playTime = 0;
  float m_pending = 0;  // fractions of particles owed by the rate
  std::vector<float> m_ages;
  std::int64_t m_emitted = 0;
};

}  // namespace engine
