#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

TEST(ParticleSystem, EmitsAtOnceAndOverTimeAndCountsWhatItEmitted) {
  testing::TestWorld test;
  SceneObject& object = test.world.CreateObject("Sparkles");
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
  EXPECT_EQ(particles.EmittedCount(), 40);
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

}  // namespace
}  // namespace engine
