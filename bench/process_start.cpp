// Wall time of a whole player process, from its start to its exit after the first frame of the
// game scene (a script that quits at once, so the quit hooks and the saving of the results are
// counted too), on the smallest sample catalog (`examples/hello`), against starting /bin/true.
// Every start after the first finds the bundle in its cache.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program to its end with its output thrown away; false when it could not run or failed.
bool RunToEnd(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Measure(benchmark::State& state, const std::vector<std::string>& arguments) {
  if (!RunToEnd(arguments)) {
    state.SkipWithError(("cannot run " + arguments.front()).c_str());
    return;
  }
  for (auto _ : state) {
    if (!RunToEnd(arguments)) {
      state.SkipWithError(("a run of " + arguments.front() + " failed").c_str());
      return;
    }
  }
}

void TrueProcess(benchmark::State& state) { Measure(state, {"/bin/true"}); }
BENCHMARK(TrueProcess)->Unit(benchmark::kMillisecond)->MinTime(1);

void PlayerToFirstGameFrame(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("process_start_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path script = folder / "quit.script";
  std::ofstream(script) << R"({"format": 1, "steps": [{"quit": true}]})";
  Measure(state, {PLAYER_BINARY, "run", PLAYER_SOURCE_DIR "/examples/hello/catalog.json", "--script", script.string(),
                  "--data", (folder / "data").string()});
  fs::remove_all(folder);
}
BENCHMARK(PlayerToFirstGameFrame)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

BENCHMARK_MAIN();
