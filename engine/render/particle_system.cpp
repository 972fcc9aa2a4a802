/*
 * Runs a particle system one frame at a time: existing particles age and expire first, then a
 * playing system turns its rate into whole particles through Emit. Positions are not stored; a
 * particle holds just an age and a direction, from which its offset is computed when asked for.
 * Disabling stops the system and drops its particles.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace engine {

FieldList<ParticleSystem> ParticleSystem::ContentFields() {
  return {{"playOnStart", &ParticleSystem::playOnStart, "plays whenever it becomes live"},
          {"loop", &ParticleSystem::loop},
          {"duration", &ParticleSystem::duration, "seconds"},
          {"rateOverTime", &ParticleSystem::rateOverTime, "particles per second while playing"},
          {"startLifetime", &ParticleSystem::startLifetime, "seconds"},
          {"maxParticles", &ParticleSystem::maxParticles},
          {"startSpeed", &ParticleSystem::startSpeed, "world units per second, outwards"},
          {"startSize", &ParticleSystem::startSize, "world units across"},
          {"startColor", &ParticleSystem::startColor}};
}

const MethodTable& ParticleSystem::Methods() const {
  static const MethodTable table(Component::Methods(), {{"Play", MethodTable::Bind(&ParticleSystem::Play)},
                                                        {"Stop", MethodTable::Bind(&ParticleSystem::Stop)}});
  return table;
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      playOnStart(other.playOnStart),
      loop(other.loop),
      duration(other.duration),
      rateOverTime(other.rateOverTime),
      startLifetime(other.startLifetime),
      maxParticles(other.maxParticles),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor) {}

// Also restarts a system that is already playing, dropping the owed fraction but keeping the
// particles that are out.
void ParticleSystem::Play() {
  m_playing = true;
  m_playTime = 0;
  m_pending = 0;
}

void ParticleSystem::Stop() { m_playing = false; }

void ParticleSystem::Emit(int count) {
  const int room = std::max(0, maxParticles - ParticleCount());
  const int made = std::clamp(count, 0, room);
  constexpr double kGoldenAngle = 2.399963229728653;  // radians; spreads any number evenly
  for (int i = 0; i < made; ++i) {
    // The running total picks the angle, so a later burst continues the spread where the last one
    // ended.
    const double angle = std::fmod(kGoldenAngle * static_cast<double>(m_emitted++), 6.283185307179586);
    m_particles.push_back({0, {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))}});
  }
}

void ParticleSystem::OnEnable() {
  if (playOnStart) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

void ParticleSystem::OnFrame() {
  const float dt = GetWorld().GetTime().deltaTime;
  // Ageing comes before the playing check so that particles still expire after Stop, and before
  // Emit so that new ones start at age 0.
  for (Particle& particle : m_particles) particle.age += dt;
  m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                   [this](const Particle& particle) { return particle.age >= startLifetime; }),
                    m_particles.end());
  if (!m_playing) return;
  m_playTime += dt;
  if (std::isfinite(rateOverTime) && rateOverTime > 0) {
    // At 10 per second and 0.016 s frames, 0.16 is added each time; the seventh frame reaches
    // 1.12, emits one and keeps 0.12.
    m_pending += rateOverTime * dt;
    // The cap keeps the conversion to int in range.
    const int whole = static_cast<int>(std::min(m_pending, 1e6f));
    m_pending -= static_cast<float>(whole);
    Emit(whole);
  }
  if (!loop && m_playTime >= duration) m_playing = false;
  // Keeps the overshoot: 5.02 s with a duration of 5 continues at 0.02.
  if (loop && duration > 0 && m_playTime >= duration) m_playTime = std::fmod(m_playTime, duration);
}

}  // namespace engine
