// Loading a generated scene of 10,000 objects and 20,000 components (about 5 MB) into a detached
// scene (FullLoad from the file, FullLoadText from text in memory), against parsing the same file
// alone the way the loader parses it (RawParseFile, RawParseText): the load's figure is its time
// over the raw parse's, and LoadOverParse* report that ratio measured round by round. Beside them:
// a walk of the same text with simdjson's on-demand reader that reads every key and value once
// without building a tree (RawWalk*, for comparison only: the least a forward reading of the whole
// file costs); a tree parse with nlohmann-json; and the same scene built in code, which is what
// the objects themselves cost.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/content/json_syntax.h"

namespace {

enum class Lane { Left, Middle, Right };
engine::EnumNames ContentEnumNames(Lane) { return {{"Left", Lane::Left}, {"Middle", Lane::Middle}, {"Right", Lane::Right}}; }

class Mover : public engine::Component {
 public:
  float speed = 1;
  engine::Vec3 direction;
  int points = 0;
  std::string label;
  bool loops = false;
  engine::Color tint;
  Lane lane = Lane::Middle;
  static engine::FieldList<Mover> ContentFields() {
    return {{"speed", &Mover::speed}, {"direction", &Mover::direction}, {"points", &Mover::points},
            {"label", &Mover::label}, {"loops", &Mover::loops},         {"tint", &Mover::tint},
            {"lane", &Mover::lane}};
  }
};

class Follower : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Mover> leader;
  std::vector<int> steps;
  std::vector<std::string> words;
  static engine::FieldList<Follower> ContentFields() {
    return {{"target", &Follower::target}, {"leader", &Follower::leader}, {"steps", &Follower::steps},
            {"words", &Follower::words}};
  }
};

// 100 groups of 99 objects (plus the groups themselves: 10,000 objects), each object with a Mover
// and a Follower that refers to the next object (forwards) and to its group's Mover by id.
std::string MakeScene() {
  std::string text = R"({"format": 1, "name": "Bench", "objects": [)";
  for (int group = 0; group < 100; ++group) {
    const std::string g = std::to_string(group);
    text += std::string(group ? "," : "") + "\n{\"name\": \"Group" + g + "\", \"id\": " + std::to_string(group * 1000) +
            ", \"tag\": \"Stage\", \"components\": [{\"type\": \"Mover\", \"id\": " + std::to_string(group * 1000 + 1) +
            ", \"fields\": {\"speed\": 2.5, \"label\": \"group\"}}], \"children\": [";
    for (int i = 0; i < 99; ++i) {
      const std::string n = std::to_string(i);
      const std::string next = "Group" + g + "/Item" + std::to_string((i + 1) % 99);
      text += std::string(i ? "," : "") + "\n {\"name\": \"Item" + n + "\", \"tag\": \"Item\", \"layer\": 3, " +
              "\"transform\": {\"position\": [" + n + ".5, -" + g + ".25, 0], \"rotation\": [0, 0, 45], \"scale\": [1.5, 1.5, 1]}, " +
              "\"components\": [{\"type\": \"Mover\", \"fields\": {\"speed\": 1." + n + ", \"direction\": [1, 0.5, 0], " +
              "\"points\": " + n + ", \"label\": \"item number " + n + " of group " + g + "\", \"loops\": true, " +
              "\"tint\": \"#80FF40C0\", \"lane\": \"Right\"}}, " +
              "{\"type\": \"Follower\", \"fields\": {\"target\": \"" + next + "\", \"leader\": {\"id\": " +
              std::to_string(group * 1000 + 1) + "}, \"steps\": [1, 2, 3, 5, 8, 13], " +
              "\"words\": [\"alpha\", \"beta\", \"gamma\", \"delta\"]}}]}";
    }
    text += "]}";
  }
  return text + "]}";
}

const std::string& Scene() {
  static const std::string text = MakeScene();
  return text;
}

// The scene as a file of a bundle folder in the system's temporary folder.
const std::filesystem::path& BundleFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path made = std::filesystem::temp_directory_path() / "player_scene_load_bench";
    std::filesystem::create_directories(made / "scenes");
    std::ofstream(made / "scenes/bench.json", std::ios::binary) << Scene();
    return made;
  }();
  return folder;
}

void Report(benchmark::State& state) {
  state.counters["MB"] = static_cast<double>(Scene().size()) / 1e6;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Scene().size()));
}

void RawParseFile(benchmark::State& state) {
  engine::JsonSyntaxChecker checker;
  const std::filesystem::path file = BundleFolder() / "scenes/bench.json";
  for (auto _ : state) {
    std::string error;
    benchmark::DoNotOptimize(checker.CheckFile(file, error));
  }
  Report(state);
}

/// A loader of the bench's classes over the bundle folder, as each load lane uses it.
struct BenchLoader {
  engine::ComponentRegistry registry;
  engine::Bundle bundle{BundleFolder()};
  engine::ContentIssues issues;
  engine::ContentLoader loader{registry, bundle, issues};

  BenchLoader() {
    registry.Register<Mover>();
    registry.Register<Follower>();
  }
  engine::SceneContent Load(bool fromFile) {
    return fromFile ? loader.LoadScene("scenes/bench.json") : loader.LoadSceneText("scenes/bench.json", Scene());
  }
  /// Fails the lane with the first error, if the scene had any.
  void Check(benchmark::State& state) const {
    if (issues.ErrorCount() > 0) state.SkipWithError(issues.All().front().Text().c_str());
  }
};

void FullLoadFile(benchmark::State& state, bool fromFile) {
  BenchLoader bench;
  int objects = 0;
  for (auto _ : state) {
    engine::SceneContent content = bench.Load(fromFile);
    state.PauseTiming();
    objects = content.scene->RootCount() * (1 + content.scene->RootAt(0).ChildCount());
    content.scene.reset();
    state.ResumeTiming();
  }
  bench.Check(state);
  state.counters["objects"] = objects;
  Report(state);
}

void FullLoad(benchmark::State& state) { FullLoadFile(state, true); }

void RawParseText(benchmark::State& state) {
  engine::JsonSyntaxChecker checker;
  for (auto _ : state) {
    std::string error;
    benchmark::DoNotOptimize(checker.Check(Scene(), error));
  }
  Report(state);
}

void FullLoadText(benchmark::State& state) { FullLoadFile(state, false); }

// Reads every key and value of an on-demand value; false on any fault.
bool Walk(simdjson::ondemand::value value, std::size_t& seen) {
  simdjson::ondemand::json_type type;
  if (value.type().get(type)) return false;
  switch (type) {
    case simdjson::ondemand::json_type::object: {
      simdjson::ondemand::object object;
      if (value.get_object().get(object)) return false;
      for (auto field : object) {
        std::string_view key;
        if (field.error() || field.value_unsafe().unescaped_key().get(key)) return false;
        seen += key.size();
        if (!Walk(field.value_unsafe().value(), seen)) return false;
      }
      return true;
    }
    case simdjson::ondemand::json_type::array: {
      simdjson::ondemand::array array;
      if (value.get_array().get(array)) return false;
      for (auto item : array) {
        simdjson::ondemand::value inner;
        if (item.get(inner) || !Walk(inner, seen)) return false;
      }
      return true;
    }
    case simdjson::ondemand::json_type::string: {
      std::string_view text;
      if (value.get_string().get(text)) return false;
      seen += text.size();
      return true;
    }
    case simdjson::ondemand::json_type::number: {
      simdjson::ondemand::number number;
      if (value.get_number().get(number)) return false;
      seen += static_cast<std::size_t>(number.get_number_type());
      return true;
    }
    case simdjson::ondemand::json_type::boolean: {
      bool flag = false;
      if (value.get_bool().get(flag)) return false;
      seen += flag;
      return true;
    }
    case simdjson::ondemand::json_type::null: {
      bool isNull = false;
      return !value.is_null().get(isNull) && isNull;
    }
  }
  return false;
}

// The text in a buffer kept from one round to the next, with simdjson's padding, as the loader keeps it.
class PaddedText {
 public:
  std::string_view Take(std::string_view text) {
    char* at = Reserve(text.size());
    std::memcpy(at, text.data(), text.size());
    return {at, text.size()};
  }
  std::string_view Read(const std::filesystem::path& file) {
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(file));
    std::ifstream in(file, std::ios::binary);
    char* at = Reserve(size);
    in.read(at, static_cast<std::streamsize>(size));
    return {at, size};
  }

 private:
  char* Reserve(std::size_t size) {
    m_buffer.resize(size + simdjson::SIMDJSON_PADDING);
    std::memset(m_buffer.data() + size, 0, simdjson::SIMDJSON_PADDING);
    return m_buffer.data();
  }
  std::vector<char> m_buffer;
};

bool WalkOnce(simdjson::ondemand::parser& parser, std::string_view text) {
  simdjson::ondemand::document document;
  simdjson::ondemand::value root;
  std::size_t seen = 0;
  const bool ok = !parser.iterate(text.data(), text.size(), text.size() + simdjson::SIMDJSON_PADDING).get(document) &&
                  !document.get_value().get(root) && Walk(root, seen) &&
                  document.current_location().error() == simdjson::OUT_OF_BOUNDS;
  benchmark::DoNotOptimize(seen);
  return ok;
}

void RawWalk(benchmark::State& state, bool fromFile) {
  simdjson::ondemand::parser parser;
  PaddedText buffer;
  const std::filesystem::path file = BundleFolder() / "scenes/bench.json";
  for (auto _ : state) {
    if (!WalkOnce(parser, fromFile ? buffer.Read(file) : buffer.Take(Scene()))) {
      state.SkipWithError("the on-demand walk failed");
      break;
    }
  }
  Report(state);
}

void RawWalkFile(benchmark::State& state) { RawWalk(state, true); }
void RawWalkText(benchmark::State& state) { RawWalk(state, false); }

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The figure itself: each round parses the file alone, walks it with the on-demand reader and
// then loads it; the counter "ratio" is the median of the rounds' load/parse times (the figure),
// "overWalk" that of load/walk and "walkOverParse" that of walk/parse, so that a machine busy
// with other work moves both sides of each ratio alike.
void LoadOverParse(benchmark::State& state, bool fromFile) {
  BenchLoader bench;
  engine::JsonSyntaxChecker checker;
  simdjson::ondemand::parser parser;
  PaddedText buffer;
  const std::filesystem::path file = BundleFolder() / "scenes/bench.json";
  std::vector<double> overParse;
  std::vector<double> overWalk;
  std::vector<double> walkOverParse;
  for (auto _ : state) {
    std::string error;
    const double start = ThreadSeconds();
    benchmark::DoNotOptimize(fromFile ? checker.CheckFile(file, error) : checker.Check(Scene(), error));
    const double parsed = ThreadSeconds();
    if (!WalkOnce(parser, fromFile ? buffer.Read(file) : buffer.Take(Scene()))) {
      state.SkipWithError("the on-demand walk failed");
      break;
    }
    const double walked = ThreadSeconds();
    engine::SceneContent content = bench.Load(fromFile);
    const double loaded = ThreadSeconds();
    overParse.push_back((loaded - walked) / (parsed - start));
    overWalk.push_back((loaded - walked) / (walked - parsed));
    walkOverParse.push_back((walked - parsed) / (parsed - start));
    state.PauseTiming();
    content.scene.reset();
    state.ResumeTiming();
  }
  bench.Check(state);
  auto median = [](std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
  };
  state.counters["ratio"] = median(overParse);
  state.counters["overWalk"] = median(overWalk);
  state.counters["walkOverParse"] = median(walkOverParse);
}

void LoadOverParseFile(benchmark::State& state) { LoadOverParse(state, true); }
void LoadOverParseText(benchmark::State& state) { LoadOverParse(state, false); }

void NlohmannParseText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Scene()));
  Report(state);
}

// The same scene built in code from names made beforehand: what building the objects costs with
// no file at all.
void BuildByCode(benchmark::State& state) {
  struct Names {
    std::string group;
    std::vector<std::string> items, labels;
  };
  std::vector<Names> names(100);
  for (int group = 0; group < 100; ++group) {
    names[group].group = "Group" + std::to_string(group);
    for (int i = 0; i < 99; ++i) {
      names[group].items.push_back("Item" + std::to_string(i));
      names[group].labels.push_back("item number " + std::to_string(i) + " of group " + std::to_string(group));
    }
  }
  std::vector<engine::SceneObject*> items(99);
  for (auto _ : state) {
    auto scene = std::make_unique<engine::Scene>("Bench");
    for (int group = 0; group < 100; ++group) {
      auto root = std::make_unique<engine::SceneObject>(names[group].group);
      root->tag = "Stage";
      auto& leader = root->AddComponent<Mover>();
      leader.speed = 2.5;
      leader.label = "group";
      engine::SceneObject& groupObject = *root;
      scene->AddRoot(std::move(root));
      for (int i = 0; i < 99; ++i) {
        auto item = std::make_unique<engine::SceneObject>(names[group].items[i]);
        item->tag = "Item";
        item->layer = 3;
        item->transform.SetLocalPosition({i + 0.5f, -group - 0.25f, 0});
        item->transform.SetLocalEulerAngles({0, 0, 45});
        item->transform.SetLocalScale({1.5f, 1.5f, 1});
        auto& mover = item->AddComponent<Mover>();
        mover.speed = 1.5f;
        mover.direction = {1, 0.5f, 0};
        mover.points = i;
        mover.label = names[group].labels[i];
        mover.loops = true;
        mover.tint = {0.5f, 1, 0.25f, 0.75f};
        mover.lane = Lane::Right;
        auto& follower = item->AddComponent<Follower>();
        follower.leader = engine::Ref<Mover>(leader);
        follower.steps = {1, 2, 3, 5, 8, 13};
        follower.words = {"alpha", "beta", "gamma", "delta"};
        items[i] = &groupObject.AddChild(std::move(item));
      }
      for (int i = 0; i < 99; ++i) {
        items[i]->GetComponent<Follower>()->target = engine::Ref<engine::SceneObject>(items[(i + 1) % 99]);
      }
    }
    benchmark::DoNotOptimize(scene.get());
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BuildByCode)->Unit(benchmark::kMillisecond);
BENCHMARK(RawParseFile)->Unit(benchmark::kMillisecond);
BENCHMARK(RawWalkFile)->Unit(benchmark::kMillisecond);
BENCHMARK(FullLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(RawParseText)->Unit(benchmark::kMillisecond);
BENCHMARK(RawWalkText)->Unit(benchmark::kMillisecond);
BENCHMARK(FullLoadText)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadOverParseFile)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadOverParseText)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannParseText)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
