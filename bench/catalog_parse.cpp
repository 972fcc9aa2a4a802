// Parsing generated catalogs of about 16 MiB (the most the player accepts): one of many keys, one
// of a key with many dependencies; and listing what that key needs.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/remote/catalog.h"

namespace {

const std::string kDigest(64, 'a');

// `keys` keys over `bundles` bundles; the first key depends on every bundle.
std::string MakeCatalog(int keys, int bundles) {
  std::string text = R"({"version":1,"bundles":[)";
  for (int b = 0; b < bundles; ++b) {
    if (b > 0) text += ',';
    text += R"({"name":"bundle-)" + std::to_string(b) + R"(","location":"{BundleRoot}/bundle-)" + std::to_string(b) +
            R"(.zip","size":1024,"sha256":")" + kDigest + "\"}";
  }
  text += R"(],"keys":[)";
  for (int k = 0; k < keys; ++k) {
    if (k > 0) text += ',';
    text += R"({"key":"games/build/lesson)" + std::to_string(k) + R"(/main.unity","bundle":"bundle-0")";
    if (k == 0) {
      text += R"(,"dependencies":[)";
      for (int b = 0; b < bundles; ++b) text += (b > 0 ? ",\"bundle-" : "\"bundle-") + std::to_string(b) + "\"";
      text += ']';
    }
    text += '}';
  }
  return text + "]}";
}

void Run(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    const engine::Catalog catalog = engine::Catalog::Parse(text);
    benchmark::DoNotOptimize(catalog.BundlesOf(catalog.Keys().front()).size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.counters["MiB"] = static_cast<double>(text.size()) / (1 << 20);
}

// About 16 MiB each.
void ManyKeys(benchmark::State& state) { Run(state, MakeCatalog(260000, 10)); }
void ManyDependencies(benchmark::State& state) { Run(state, MakeCatalog(1, 110000)); }

}  // namespace

BENCHMARK(ManyKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(ManyDependencies)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
