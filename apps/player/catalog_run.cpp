/*
 * Turns the options of a run into a started session, then plays it without a window. PrepareRun
 * settles the host parameters, parses the script and makes the data folder before it builds the
 * session, and stops at the first bad option. RunCatalog hands the session to a script runner
 * through two hooks, one that steps a frame and one that tells when start-up is over. The process
 * exit code comes from the world, or is fixed when the run could not start or ran out of time.
 */
#include "apps/player/catalog_run.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "apps/player/player_session.h"
#include "engine/core/world.h"
#include "hosts/cli/cli_host.h"
#include "hosts/cli/host_message_reader.h"
#include "hosts/script/script_runner.h"

namespace player {

namespace {

namespace fs = std::filesystem;

// A variable that is set but empty counts as unset, so the order is XDG_DATA_HOME, then HOME, then
// the temporary folder.
fs::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "minigame-player";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/minigame-player";
  return fs::temp_directory_path() / "minigame-player";
}

// The folder a catalog's "{BundleRoot}" stands for when the host gives none: the catalog's own.
std::string FolderOf(const std::string& catalog) {
  // A URL is cut at its last slash as plain text, since path functions are meant for local files.
  // A local "games/catalog.json" seen from "/home/u" gives "/home/u/games".
  const auto slash = catalog.find_last_of('/');
  if (catalog.find("://") != std::string::npos) return slash == std::string::npos ? "" : catalog.substr(0, slash);
  return fs::absolute(fs::path(catalog)).parent_path().string();
}

bool IsKnownParameter(const std::string& name) {
  for (const char* known : {"catalogURL", "catalogDir", "gameDataJSON", "loadingTimeout", "gameType", "accessModes", "scanSeconds"}) {
    if (name == known) return true;
  }
  return false;
}

}  // namespace

// The runner takes a plain upper bound, so no limit becomes 1e12 seconds; a negative value is
// treated like 0.
double PlayLimit(double maxSeconds) { return maxSeconds > 0 ? maxSeconds : 1e12; }

bool CanWriteOutput(const std::string& file, const std::string& command, const std::string& option) {
  const fs::path path(file);
  // A bare name such as "out.png" has no parent path, so the current folder is the one to test.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code error;
  const char* problem = nullptr;
  if (!fs::is_directory(folder, error)) {
    problem = "its folder does not exist";
  } else if (::access(folder.c_str(), W_OK) != 0) {
    problem = "its folder is not writable";
  } else if (fs::exists(path, error) && (!fs::is_regular_file(path, error) || ::access(path.c_str(), W_OK) != 0)) {
    problem = "it is not a writable file";
  }
  if (!problem) return true;
  std::cerr << command << ": " << option << " " << file << ": " << problem << '\n';
  return false;
}

PreparedRun PrepareRun(const RunOptions& options, const std::string& command) {
  // The session stays null until the last step, so every early return below reads as a failure to
  // the caller.
  PreparedRun prepared;
  const auto platform = engine::ParseRuntimePlatform(options.host);
  if (!platform) {
    std::cerr << command << ": --host takes android, web or none\n";
    return prepared;
  }
  hosts::HostParameters parameters;
  if (!options.extrasFile.empty()) {
    if (const std::string error = parameters.LoadJsonFile(options.extrasFile); !error.empty()) {
      std::cerr << command << ": " << error << '\n';
      return prepared;
    }
  }
  // Applied after the parameter file, in the order given on the command line.
  for (const std::string& extra : options.extras) {
    if (!parameters.SetFromAssignment(extra)) {
      std::cerr << command << ": --extra takes NAME=VALUE, not " << extra << '\n';
      return prepared;
    }
  }
  for (const std::string& name : parameters.Names()) {
    // An unknown name is only a warning: the parameter is kept and the run goes on.
    if (!IsKnownParameter(name)) std::cerr << command << ": warning: the launcher reads no host parameter named " << name << '\n';
  }
  // A folder given on the command line means the folder as the user sees it from here.
  if (const auto dir = parameters.Text("catalogDir"); dir && !dir->empty() && dir->find("://") == std::string::npos &&
                                                       fs::path(*dir).is_relative()) {
    parameters.Set("catalogDir", fs::absolute(*dir).lexically_normal().string());
  }
  // The catalog argument fills in only what the host parameters leave out; a catalogURL given
  // there is kept.
  if (!options.catalog.empty() && !parameters.Text("catalogURL")) {
    const bool isUrl = options.catalog.find("://") != std::string::npos;
    parameters.Set("catalogURL", isUrl ? options.catalog : fs::absolute(options.catalog).string());
  }
  if (!options.catalog.empty() && !parameters.Text("catalogDir")) parameters.Set("catalogDir", FolderOf(options.catalog));

  if (!options.script.empty()) {
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
      std::cerr << command << ": cannot read " << options.script << '\n';
      return prepared;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
      prepared.script = hosts::PlayScript::Parse(text.str());
    } catch (const hosts::ScriptError& e) {
      std::cerr << command << ": " << options.script << ": " << e.what() << '\n';
      return prepared;
    }
  }

  const fs::path dataFolder = options.dataFolder.empty() ? DefaultDataFolder() : fs::path(options.dataFolder);
  std::error_code ignored;
  fs::create_directories(dataFolder, ignored);
  PlayerSession::Options sessionOptions;
  sessionOptions.platform = *platform;
  sessionOptions.dataFolder = dataFolder;
  sessionOptions.realtime = options.realtime;
  sessionOptions.host = std::make_shared<hosts::CliHost>(parameters, std::cout);
  try {
    // The session's constructor throws when the launcher scene doesn't load; the session then
    // stays null as for a bad option.
    prepared.session = std::make_unique<PlayerSession>(sessionOptions);
  } catch (const std::exception& e) {
    std::cerr << command << ": " << e.what() << '\n';
    return prepared;
  }
  return prepared;
}

int RunCatalog(const RunOptions& options) {
  PreparedRun prepared = PrepareRun(options, "player run");
  // Exit code 2 tells a run that never started from one that hit its time limit, which gives 3.
  if (!prepared.session) return 2;
  // The prepared run is declared first and so destroyed last, after the message reader and the
  // runner that were given its world.
  std::unique_ptr<PlayerSession>& session = prepared.session;
  const std::optional<hosts::PlayScript>& script = prepared.script;
  engine::World& world = session->World();
  hosts::HostMessageReader messages(world, STDIN_FILENO);
  hosts::ScriptRunner::Hooks hooks;
  hooks.step = [&session] { session->Step(); };
  hooks.ready = [&session] { return !session->IsStartingUp(); };
  // Without a script the runner gets an empty one, so the same loop drives both cases.
  hosts::ScriptRunner runner(world, script.value_or(hosts::PlayScript{}), hooks);
  const bool ended = runner.Run(PlayLimit(options.maxSeconds));
  if (!ended) {
    // A run that never quits still ends like one, so the host hears the results.
    std::cerr << "player run: still running after " << options.maxSeconds << " s of play; quitting\n";
    // The world is stepped directly here, past the session's frame pacing.
    world.Quit(3);
    world.Step();
  }
  return ended ? world.ExitCode() : 3;
}

}  // namespace player
