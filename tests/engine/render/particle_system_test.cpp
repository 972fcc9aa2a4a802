/*
 * Steps a world at 60 frames a second to check how many particles a system emits, how long they
 * live and how far they fly. Emit works whether or not the system plays, while Play and Stop
 * govern the steady rate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/particle_system.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

TEST(ParticleSystem, EmitsAtOnceAndOverTimeAndCountsWhatItEmitted) {
  testing::TestWorld test;
  SceneObject& object = test.world.CreateObject("Sparkles");
  // Keeping the object inactive while the fields are set means playOnStart is already false when
  // the system first becomes active.
  object.SetActive(false);
  ParticleSystem& particles = object.AddComponent<ParticleSystem>();
  particles.playOnStart = false;
  particles.rateOverTime = 30;
  particles.startLifetime = 0.5f;
  particles.maxParticles = 25;
  object.SetActive(true);

  particles.Emit(10);  // not playing: a burst still comes out
  EXPECT_EQ(particles.EmittedCount(), 10);
  for (int i = 0; i < 60; ++i) test.world.Step();
  EXPECT_EQ(particles.ParticleCount(), 0);  // they lived half a second

  particles.Play();
  for (int i = 0; i < 60; ++i) test.world.Step();  // one second at 30 a second
  // The burst of 10 plus one second at 30 a second.
  EXPECT_EQ(particles.EmittedCount(), 40);
  // With a lifetime of half a second about 15 are still out, so only about 10 of these 100 fit
  // under the limit of 25.
  particles.Emit(100);  // capped by the particles still out
  EXPECT_EQ(particles.ParticleCount(), 25);

  particles.Stop();
  const auto emitted = particles.EmittedCount();
  for (int i = 0; i < 60; ++i) test.world.Step();
  EXPECT_EQ(particles.EmittedCount(), emitted);
  EXPECT_FALSE(particles.IsPlaying());

  object.SetActive(false);  // a deactivated system sparkles no more
  EXPECT_EQ(particles.ParticleCount(), 0);
}

TEST(ParticleSystem, ParticlesFlyOutEvenlyAtTheirSpeed) {
  testing::TestWorld test;
  ParticleSystem& particles = test.world.CreateObject("Sparkles").AddComponent<ParticleSystem>();
  particles.Stop();  // only the burst below
  particles.startSpeed = 2;
  particles.startLifetime = 10;
  test.world.Step();
  particles.Emit(8);
  for (int i = 0; i < 30; ++i) test.world.Step();  // half a second
  float left = 0, right = 0, down = 0, up = 0;
  for (const ParticleSystem::Particle& particle : particles.Particles()) {
    const Vec2 at = particle.Offset(particles.startSpeed);
    EXPECT_NEAR(std::hypot(at.x, at.y), 1, 1e-4) << "2 units a second for half a second";
    left = std::min(left, at.x), right = std::max(right, at.x), down = std::min(down, at.y), up = std::max(up, at.y);
  }
  // Eight particles spread evenly are 45 degrees apart, so one lies within 22.5 degrees of each
  // axis direction, at 0.92 or more along it; 0.5 leaves ample room.
  EXPECT_LT(left, -0.5f) << "spread round the circle";
  EXPECT_GT(right, 0.5f);
  EXPECT_LT(down, -0.5f);
  EXPECT_GT(up, 0.5f);
}

}  // namespace
}  // namespace engine
