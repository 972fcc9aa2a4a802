/*
 * Sets up a world with the player's content classes and the launcher scene, then steps it frame by
 * frame. The constructor registers the classes first, because both the launcher scene and the
 * scenes loaded later are built from that registry. Each step first turns a noted signal into a
 * quit request, then waits for the frame's time during start-up or in realtime, and then advances
 * the world. Past start-up, a session that isn't realtime runs as fast as it can.
 */
#include "apps/player/player_session.h"

#include <stdexcept>

#include "apps/player/content_types.h"
#include "engine/content/bundle.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/remote/remote_content.h"
#include "launcher/content_services.h"
#include "launcher/launcher_registration.h"
#include "launcher/tracker.h"

namespace player {

namespace {

namespace fs = std::filesystem;

std::string DefaultPackagedFolder() {
  std::error_code error;
  // On Linux this link names the running program, so a "packaged" folder beside it is preferred
  // over the path set at build time.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error && fs::is_directory(program.parent_path() / "packaged", error)) return (program.parent_path() / "packaged").string();
  return PLAYER_PACKAGED_DIR;
}

engine::WorldOptions WorldOptionsOf(const PlayerSession::Options& options) {
  engine::WorldOptions world;
  world.packagedFolder = options.packagedFolder.empty() ? DefaultPackagedFolder() : options.packagedFolder;
  world.platform = options.platform;
  world.dataFolder = options.dataFolder;
  world.echoLog = options.echoLog;
  return world;
}

}  // namespace

PlayerSession::PlayerSession(Options options) : m_world(WorldOptionsOf(options)), m_realtime(options.realtime) {
  RegisterContentTypes(m_registry);
  m_world.SetHost(options.host);

  engine::RemoteContentOptions contentOptions;
  // Called later, whenever content asks for a scene, and it uses the session's world and registry;
  // the session must therefore outlive the content service.
  contentOptions.sceneLoader = [this](const fs::path& folder, const std::string& scenePath, std::string& error) {
    engine::Bundle bundle(folder);
    engine::ContentIssues issues(&m_world.Log());
    engine::ContentLoader loader(m_registry, bundle, issues);
    engine::SceneContent content = loader.LoadScene(scenePath);
    // Failure is reported through the error text together with a null scene.
    if (!content.scene) error = scenePath + ": the scene could not be loaded";
    return std::move(content.scene);
  };
  auto& services = m_world.State<launcher::ContentServices>();
  services.content = std::make_shared<engine::RemoteContent>(m_world, contentOptions);
  services.cacheFolder = options.dataFolder / "cache";

  engine::Bundle launcherBundle(options.dataFolder);
  engine::ContentIssues issues(&m_world.Log());
  engine::ContentLoader loader(m_registry, launcherBundle, issues);
  // The launcher's scene is text supplied by the program, not a file read from the data folder.
  engine::SceneContent launcherScene = loader.LoadSceneText("launcher.json", launcher::LauncherSceneText());
  if (!launcherScene.scene) throw std::runtime_error("the launcher scene does not load");
  m_world.LoadScene(std::move(launcherScene.scene));
  m_nextFrame = std::chrono::steady_clock::now();
}

PlayerSession::~PlayerSession() {
  // The content worker goes first: its completions refer to the world.
  m_world.State<launcher::ContentServices>().content.reset();
}

bool PlayerSession::IsStartingUp() {
  // Asked every frame: the tracker is looked up once, and start-up never comes back once over.
  if (m_startUpOver) return false;
  // A world without a tracker counts as started, so that nobody waits for it forever.
  if (!m_tracker) m_tracker = m_world.FindComponent<launcher::Tracker>();
  if (!m_tracker || !m_tracker->GetStartupMode()) m_startUpOver = true;
  return !m_startUpOver;
}

bool PlayerSession::QuitIfInterrupted() {
  const int signal = InterruptSignals::Pending();
  // A quit already under way keeps its own exit code, and a signal that stays pending asks only
  // once.
  if (signal == 0 || m_world.IsQuitRequested()) return false;
  m_world.Log().Warning(std::string("player: ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + "; closing as an app closes");
  // SIGINT gives 128 + 2 = 130 and SIGTERM 128 + 15 = 143, the shell's custom.
  m_world.Quit(128 + signal);
  return true;
}

void PlayerSession::Step() {
  QuitIfInterrupted();
  // The first frame runs without a wait and sets the time from which the next ones are counted.
  if ((IsStartingUp() || m_realtime) && m_world.GetTime().frameCount > 0) {
    // Added to the previous due time, not to the present, so that small delays don't add up.
    m_nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(m_world.Options().fixedStep));
    m_world.WaitForPostedTask(m_nextFrame);
  } else {
    m_nextFrame = std::chrono::steady_clock::now();
  }
  m_world.Step();
}

}  // namespace player
