// One second of simulated time (50 steps) of 1,000 dynamic bodies falling into a box and piling
// up, through the engine (scene objects, bodies, colliders, contact hooks on a component of every
// body) against the same scene on Box2D alone (the limit): a contact listener that counts, a walk
// over the touching contacts after every step in place of the stay hooks, and every body's
// placement read back.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body_2d.h"

namespace {

constexpr int kBodies = 1000;
constexpr int kColumns = 25;
constexpr int kSteps = 50;
constexpr float kStep = 0.02f;
constexpr float kFriction = 0.4f;  // as the engine's fixtures

struct Spawn {
  float x;
  float y;
  bool circle;
};

std::vector<Spawn> Spawns() {
  std::vector<Spawn> spawns;
  for (int i = 0; i < kBodies; ++i) {
    const int column = i % kColumns, row = i / kColumns;
    spawns.push_back({-6.6f + 0.55f * static_cast<float>(column) + (row % 2 ? 0.1f : 0.0f),
                      0.5f + 0.55f * static_cast<float>(row), i % 2 == 0});
  }
  return spawns;
}

// The box: a floor and two walls, as (centre x, centre y, half width, half height).
constexpr float kWalls[3][4] = {{0, -0.5f, 8, 0.5f}, {-7.5f, 10, 0.5f, 12}, {7.5f, 10, 0.5f, 12}};

class ContactCounter : public engine::Component {
 public:
  int begins = 0;
  int stays = 0;
  int ends = 0;

 protected:
  void OnContactBegin(engine::SceneObject&) override { ++begins; }
  void OnContactStay(engine::SceneObject&) override { ++stays; }
  void OnContactEnd(engine::SceneObject&) override { ++ends; }
};

void Engine(benchmark::State& state) {
  long long stays = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::WorldOptions options;
    options.echoLog = false;
    options.fixedStep = kStep;
    auto world = std::make_unique<engine::World>(options);
    engine::PhysicsOptions physicsOptions;
    physicsOptions.gravity = {0, -10};
    physicsOptions.fixedStep = kStep;
    world->AddSystem(std::make_unique<engine::PhysicsSystem>(*world, physicsOptions));
    for (const auto& wall : kWalls) {
      engine::SceneObject& object = world->CreateObject("Wall");
      object.transform.SetPosition({wall[0], wall[1], 0});
      object.AddComponent<engine::BoxCollider2D>().SetSize({2 * wall[2], 2 * wall[3]});
    }
    std::vector<ContactCounter*> counters;
    for (const Spawn& spawn : Spawns()) {
      engine::SceneObject& object = world->CreateObject("Body");
      object.transform.SetPosition({spawn.x, spawn.y, 0});
      if (spawn.circle) {
        object.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
      } else {
        object.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
      }
      object.AddComponent<engine::RigidBody2D>();
      counters.push_back(&object.AddComponent<ContactCounter>());
    }
    world->Step();  // start hooks and the first sync, outside the measured second
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) world->Step();
    state.PauseTiming();
    for (const ContactCounter* counter : counters) stays += counter->stays;
    world.reset();
    state.ResumeTiming();
  }
  // Two stay hooks per touching pair of bodies, one for a body against a wall.
  state.counters["stays_per_second"] =
      benchmark::Counter(static_cast<double>(stays) / static_cast<double>(state.iterations()));
}
BENCHMARK(Engine)->Unit(benchmark::kMillisecond)->MinTime(2.0);

class CountingListener final : public b2ContactListener {
 public:
  long long begins = 0;
  long long ends = 0;
  void BeginContact(b2Contact*) override { ++begins; }
  void EndContact(b2Contact*) override { ++ends; }
};

void RawBox2d(benchmark::State& state) {
  long long stays = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<b2World>(b2Vec2(0, -10));
    CountingListener listener;
    world->SetContactListener(&listener);
    for (const auto& wall : kWalls) {
      b2BodyDef def;
      def.position.Set(wall[0], wall[1]);
      b2PolygonShape shape;
      shape.SetAsBox(wall[2], wall[3]);
      world->CreateBody(&def)->CreateFixture(&shape, 0);
    }
    std::vector<b2Body*> bodies;
    std::vector<b2Vec2> placements(kBodies);
    for (const Spawn& spawn : Spawns()) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(spawn.x, spawn.y);
      b2Body* body = world->CreateBody(&def);
      b2FixtureDef fixture;
      fixture.friction = kFriction;
      b2CircleShape circle;
      b2PolygonShape box;
      if (spawn.circle) {
        circle.m_radius = 0.25f;
        fixture.shape = &circle;
        fixture.density = 1 / (b2_pi * 0.25f * 0.25f);  // mass 1, as the engine's default
      } else {
        box.SetAsBox(0.25f, 0.25f);
        fixture.shape = &box;
        fixture.density = 4;
      }
      body->CreateFixture(&fixture);
      bodies.push_back(body);
    }
    world->Step(kStep, 8, 3);  // as the engine's first frame, outside the measured second
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      world->Step(kStep, 8, 3);
      for (b2Contact* contact = world->GetContactList(); contact; contact = contact->GetNext()) {
        stays += contact->IsTouching();
      }
      for (std::size_t b = 0; b < bodies.size(); ++b) placements[b] = bodies[b]->GetPosition();
      benchmark::DoNotOptimize(placements.data());
    }
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["touching_per_second"] =
      benchmark::Counter(static_cast<double>(stays) / static_cast<double>(state.iterations()));
}
BENCHMARK(RawBox2d)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
