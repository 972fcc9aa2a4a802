// One headless frame over many live components, against the plain loop of the same virtual calls
// (the limit); memory per empty object; find by name.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace {

std::atomic<std::size_t> g_allocatedBytes{0};

}  // namespace

// Counts every allocation so that memory per object can be reported.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocatedBytes += size;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// External linkage, so that the compiler cannot see every override and turn the baselines'
// virtual calls into inlined increments.
class Counter : public engine::Component {
 public:
  int ticks = 0;
  // Public here so that the plain loop can make the very same virtual call.
  void OnFrame() override { ++ticks; }
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
struct PlainCounter : PlainBase {
  int ticks = 0;
  void Update() override { ++ticks; }
};

namespace {

engine::WorldOptions Quiet() {
  engine::WorldOptions options;
  options.echoLog = false;
  return options;
}

void WorldFrame(benchmark::State& state) {
  engine::World world(Quiet());
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("Object").AddComponent<Counter>();
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WorldFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void PlainLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<PlainCounter>());
  for (auto _ : state) {
    for (auto& object : objects) object->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PlainLoop)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The limit for the engine: the same virtual calls on the same component objects, from a vector.
void PlainLoopSameComponents(benchmark::State& state) {
  engine::World world(Quiet());
  std::vector<Counter*> components;
  for (int i = 0; i < state.range(0); ++i) {
    components.push_back(&world.CreateObject("Object").AddComponent<Counter>());
  }
  for (auto _ : state) {
    for (Counter* component : components) component->OnFrame();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PlainLoopSameComponents)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A world with nothing in it: the fixed cost of one frame.
void EmptyFrame(benchmark::State& state) {
  engine::World world(Quiet());
  for (auto _ : state) world.Step();
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kNanosecond);

void EmptyObjectMemory(benchmark::State& state) {
  constexpr int kCount = 10000;
  double bytesPerObject = 0;
  for (auto _ : state) {
    engine::World world(Quiet());
    for (int i = 0; i < 16; ++i) world.CreateObject("warm-up");
    const std::size_t before = g_allocatedBytes.load();
    for (int i = 0; i < kCount; ++i) world.CreateObject("Object");
    bytesPerObject = static_cast<double>(g_allocatedBytes.load() - before) / kCount;
  }
  state.counters["bytes_per_object"] = bytesPerObject;
}
BENCHMARK(EmptyObjectMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void FindByName(benchmark::State& state) {
  engine::World world(Quiet());
  for (int i = 0; i < 10000; ++i) world.CreateObject("Object" + std::to_string(i));
  for (auto _ : state) benchmark::DoNotOptimize(world.Find("Object9999"));
}
BENCHMARK(FindByName)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
