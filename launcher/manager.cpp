/*
 * Starts a downloaded game: reads the host parameters, loads the content catalog, downloads the
 * entry point's dependencies, loads its scene and connects it to the host's buttons and events.
 * From the catalog on, each stage begins in the completion callback of the one before. A failure
 * sets m_startupFailed, which those callbacks test before going on. Stage times gather in
 * loadTimeProcess and OnPreloadGameContract and go to the host once the scene is loaded.
 * Afterwards it relays game status on Android and sends the results on quit.
 */
#include "launcher/manager.h"

#include <future>

#include "engine/core/access_modes.h"
#include "engine/core/dispatcher.h"
#include "engine/core/preference_store.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/remote/content_location.h"
#include "engine/remote/http_fetcher.h"
#include "engine/remote/remote_content.h"
#include "engine/ui/switch_scan.h"
#include "launcher/android.h"
#include "launcher/config.h"
#include "launcher/content_services.h"
#include "framework/game_manager_component.h"
#include "launcher/android_buttons_builder.h"
#include "launcher/instruction_button.h"
#include "framework/progression_bar.h"
#include "launcher/file_copy.h"
#include "launcher/listener.h"
#include "launcher/no_entrypoint_exception.h"
#include "launcher/utils.h"

namespace launcher::Manager {

namespace {

// These names are the keys of loadTimeProcess and also select the contract field in StoreTime, so
// a new stage has to be added in both places.
constexpr const char* kInitialization = "INITIALIZATION";
constexpr const char* kLoadContentCatalog = "LOAD_CONTENT_CATALOG";
constexpr const char* kDownloadDependencies = "DOWNLOAD_DEPENDENCIES";
constexpr const char* kLoadSceneGame = "LOAD_SCENE_GAME";

// Keys a finished game leaves behind; cleared at start so a run never reports an earlier game.
constexpr const char* kResultKeys[] = {"score_key", "falseCount_key", "gameAssestment", "templateType"};

// Throws when the world was given no content system, so callers can use the reference without a
// check.
engine::RemoteContent& Content(engine::World& world) {
  const auto& services = world.State<ContentServices>();
  if (!services.content) throw std::runtime_error("the player has no remote content system");
  return *services.content;
}

}  // namespace

engine::FieldList<Manager> Manager::ContentFields() {
  return {{"tracker", &Manager::tracker, "the reporter on the launcher scene's \"Tracker\" object"},
          {"speechToTextHandler", &Manager::speechToTextHandler, "copied into speech-to-text games"},
          {"endQuizHandler", &Manager::endQuizHandler, "copied into end-quiz battles"},
          {"androidButtonsBuilder", &Manager::androidButtonsBuilder, "the object that builds the host buttons"}};
}

// Reads one parameter from the intent extra on Android or through the page function on WebGL. A
// missing extra becomes "", so callers cannot tell absent from empty; any other platform throws.
std::string Manager::HostParameter(const char* extra, std::string (*pageFunction)(engine::World&)) {
  engine::World& world = GetWorld();
  switch (world.Platform()) {
    case engine::RuntimePlatform::Android:
      return AndroidHelper::Android::AndroidGetIntentStringExtra(world, extra).value_or("");
    case engine::RuntimePlatform::WebGL:
      return pageFunction(world);
    case engine::RuntimePlatform::Other:
      break;
  }
  throw std::runtime_error(std::string("unsupported plaform: ") + engine::RuntimePlatformName(world.Platform()));
}

std::string Manager::GetCatalogURL() { return HostParameter("catalogURL", &WebGL::UnityGetGameUrl); }
std::string Manager::GetCatalogDir() { return HostParameter("catalogDir", &WebGL::UnityGetGameDir); }
std::string Manager::GetGameDataJSON() { return HostParameter("gameDataJSON", &WebGL::UnityGetGameJson); }
std::string Manager::GetGameType() { return HostParameter("gameType", &WebGL::UnityGetGameType); }

std::string Manager::GetAccessModes() { return HostParameter("accessModes", &WebGL::UnityGetAccessModes); }
std::string Manager::GetScanSeconds() { return HostParameter("scanSeconds", &WebGL::UnityGetScanSeconds); }

std::int32_t Manager::GetPassedTimeout() {
  engine::World& world = GetWorld();
  switch (world.Platform()) {
    case engine::RuntimePlatform::Android:
      // A missing extra gives 0, and the timeout watches start only from 1 second up, so no extra
      // means no time limit.
      return AndroidHelper::Android::AndroidGetIntentIntExtra(world, "loadingTimeout", 0);
    case engine::RuntimePlatform::WebGL:
      return WebGL::UnityGetTimeoutSeconds(world);
    case engine::RuntimePlatform::Other:
      break;
  }
  throw std::runtime_error(std::string("unsupported plaform: ") + engine::RuntimePlatformName(world.Platform()));
}

void Manager::OnCreate() {
  engine::World& world = GetWorld();
  // The returned bridge is not needed; the call is made because it throws when there is no host,
  // before any parameter is read.
  if (world.Platform() == engine::RuntimePlatform::Android) AndroidHelper::Android::GetCurrentActivity(world);
  gameType = GetGameType();
  m_loadingSceneChanger.SwitchLoadScene(world, gameType);
}

void Manager::OnEnable() { GetWorld().MarkPersistent(Object()); }

void Manager::OnStart() {
  engine::World& world = GetWorld();
  for (const char* key : kResultKeys) world.Preferences().DeleteKey(key);
  loadTimeProcess.clear();
  OnPreloadGameContract = {};
  // A platform without a host has no host parameters to start from: fail the start-up at once
  // rather than wait for a catalog that is never named.
  if (world.Platform() == engine::RuntimePlatform::Other) {
    FailStartup(std::string("unsupported plaform: ") + engine::RuntimePlatformName(world.Platform()));
    return;
  }

  const std::string catalogURL = GetCatalogURL();
  Config& config = world.State<Config>();
  // Has to be set before SetBundleRoot and the catalog request below, which depend on it.
  config.BundleRoot = GetCatalogDir();
  timeoutSeconds = GetPassedTimeout();
  ReadAccessModes();
  jsonString = GetGameDataJSON();
  // Looked up now and kept for ProgressionBarValidation, which runs after the game scene has
  // loaded.
  progBarGameObject = world.Find("ProgressionBarCanvas");

  const Clock::time_point initializationStart = Clock::now();
  // Only the log gets the redacted form; LoadCatalog below receives the full URL.
  world.Log().Info("loading " + engine::ContentLocation::Redact(catalogURL));
  world.Log().Info("using `" + config.BundleRoot + "` as root bundle directory");

  engine::RemoteContent& content = Content(world);
  content.SetBundleRoot(config.BundleRoot);
  const engine::Ref<Manager> self(*this);
  content.Initialize(world.State<ContentServices>().cacheFolder, [self, initializationStart](const engine::ContentHandle& h) {
    Manager& manager = *self;
    // Stored on failure too, since SendLoadTimeValueToPlatform reads this entry with at(), which
    // throws for a missing key. A failed initialisation is logged here and does not itself stop
    // the start-up.
    manager.StoreTime(kInitialization, initializationStart);
    manager.GetWorld().Log().Info(h.Succeeded() ? "remote content initialised" : "remote content failed to initialise: " + h.Error());
  });

  const Clock::time_point catalogStart = Clock::now();
  m_catalog = content.LoadCatalog(catalogURL, [self, catalogStart](const engine::ContentHandle& h) {
    Manager& manager = *self;
    // The timeout watch may already have failed the start-up; a catalog that arrives late must not
    // go on to load a scene.
    if (manager.m_startupFailed) return;
    manager.StoreTime(kLoadContentCatalog, catalogStart);
    if (!h.Succeeded()) {
      manager.FailStartup("failed loading content catalog: " + h.Error());
      return;
    }
    manager.InitScene();
  });
  // A server that answers too slowly must not hold the start for longer than the host allows.
  if (timeoutSeconds >= 1) StartRoutine(WatchDownloadTimeout(m_catalog, timeoutSeconds, "timeout loading content catalog"));
}

// Tests the latest state first, because the handles of earlier stages stay valid after their stage
// is over. Failure comes before everything else, even a scene that has loaded.
Manager::LoadingProgress Manager::GetLoadingProgress() const {
  using Stage = LoadingProgress::Stage;
  const auto of = [](Stage stage, const engine::ContentHandle& handle) {
    const engine::ContentProgress progress = handle.Progress();
    return LoadingProgress{stage, progress.downloadedBytes, progress.totalBytes};
  };
  if (m_startupFailed) return {Stage::Failed};
  if (m_sceneLoaded) return {Stage::Running};
  // The scene stage has no handle of its own here, so it keeps showing the byte counts of the
  // finished download.
  if (m_sceneRequested) return of(Stage::Scene, m_download);
  if (m_download.IsValid()) return of(Stage::Bundles, m_download);
  if (m_catalog.IsValid()) return of(Stage::Catalog, m_catalog);
  return {};
}

void Manager::ReadAccessModes() {
  engine::World& world = GetWorld();
  std::vector<std::string> unknown;
  // A reference, so the assignments below change the world's shared modes and not a local copy.
  engine::AccessModes& modes = engine::AccessModes::Of(world);
  modes = engine::AccessModes::Parse(GetAccessModes(), &unknown);
  for (const std::string& word : unknown) world.Log().Warning("unknown access mode '" + word + "' ignored");
  // The scan interval is read only when switch scanning is on, so a bad value goes unreported
  // otherwise.
  if (modes.switchScan) {
    std::string warning;
    modes.scanSeconds = engine::AccessModes::ReadScanSeconds(GetScanSeconds(), warning);
    if (!warning.empty()) world.Log().Warning(warning);
    engine::SwitchScan::Of(world);
  }
  if (!modes.Any()) return;
  const std::string scan = modes.switchScan ? " (a scan step every " + engine::FormatDouble(modes.scanSeconds) + " s)" : "";
  world.Log().Info("access modes: " + modes.Text() + scan);
}

void Manager::InitScene() {
  engine::World& world = GetWorld();
  engine::RemoteContent& content = Content(world);
  std::string entrypoint;
  try {
    entrypoint = Utils::GetEntryPoint(content.Keys());
  } catch (const NoEntrypointException& e) {
    // Handled here rather than through FailStartup, so the report keeps the original exception and
    // names InitScene as its place. Setting the flag makes a later FailStartup return without a
    // second report.
    m_startupFailed = true;
    Tracker::ReportException(world, e, engine::HookStack(*this, "InitScene"), true);
    world.Log().Error(std::string("cannot find entypoint:") + e.what());
    world.Quit(1);
    return;
  }
  m_entrypoint = entrypoint;
  const Clock::time_point downloadStart = Clock::now();
  // Kept in a member because GetLoadingProgress reads it while the download runs.
  m_download = content.DownloadDependencies(entrypoint);
  // This watch counts from now, not from the start of the catalog. With a timeout of 30, the
  // catalog may take up to 30 seconds and the download another 30.
  if (timeoutSeconds >= 1) StartRoutine(WatchDownloadTimeout(m_download, timeoutSeconds));
  const engine::Ref<Manager> self(*this);
  m_download.OnCompleted([self, entrypoint, downloadStart](const engine::ContentHandle& download) {
    self->LoadScene(entrypoint, downloadStart, download);
  });
}

void Manager::LoadScene(const std::string& entrypoint, Clock::time_point downloadDependenciesStartTime,
                        const engine::ContentHandle& download) {
  // A download that completes after the timeout has failed the start-up is ignored.
  if (m_startupFailed) return;
  engine::World& world = GetWorld();
  StoreTime(kDownloadDependencies, downloadDependenciesStartTime);
  world.Log().Info("Finished downloading dependency, starting scene...");
  if (!download.Succeeded()) {
    world.Log().Error("download failed: " + download.Error());
    FailStartup("failed downloading content");
    return;
  }
  const Clock::time_point loadStart = Clock::now();
  const engine::Ref<Manager> self(*this);
  // Set before the load is requested, so GetLoadingProgress reports the scene stage even if the
  // callback comes early.
  m_sceneRequested = true;
  Content(world).LoadScene(entrypoint, [self, loadStart](const engine::ContentHandle& load) {
    self->OnSceneLoaded(load, loadStart);
  });
  // Sent once the load has been requested; it does not depend on the load's result.
  NotifyPlayerInitialized();
}

void Manager::OnSceneLoaded(const engine::ContentHandle& load, Clock::time_point loadStartTime) {
  if (m_startupFailed) return;
  if (!load.Succeeded()) {
    GetWorld().Log().Error("scene load failed: " + load.Error());
    FailStartup("failed loading scene");
    return;
  }
  m_sceneLoaded = true;
  tracker->GetTemplateType();
  // The last of the four times; it must be stored before they are sent on the next line.
  StoreTime(kLoadSceneGame, loadStartTime);
  SendLoadTimeValueToPlatform();
  // Switched off before the template checks, because their report of a missing GameManager passes
  // on the tracker's start-up mode.
  tracker->SetStartupMode(false);
  CheckTemplateRequirements();
}

// The order matters. The end-quiz check sets the button type and the progression bar flag that the
// next steps read, and the event hub looks for the "Buttons" overlay that GenerateAndroidButtons
// creates.
void Manager::CheckTemplateRequirements() {
  CheckIfEndQuizBattle();
  CheckIfSpeechToText();
  GenerateAndroidButtons();
  ProgressionBarValidation();
  SetGeneratorUnityPlayerEvents();
}

void Manager::GenerateAndroidButtons() {
  androidButtonsBuilder->GetComponent<buttons::AndroidButtonsBuilder>()->InstantiateAndroidButtonsGameObjects(
      androidButtonsType);
}

void Manager::ProgressionBarValidation() {
  // CheckIfEndQuizBattle clears the flag, so an end-quiz battle leaves the bar alone.
  if (!useProgressionBar) return;
  progBarGameObject->GetComponent<framework::progressionBar::ProgressionBar>()->EnableProgressionBar();
}

void Manager::CopyHandler(const std::shared_ptr<const engine::ObjectTemplate>& handler, const char* which) {
  if (!handler) throw std::runtime_error(std::string("the launcher has no ") + which + " handler template");
  engine::World& world = GetWorld();
  engine::SceneObject& copy = world.Instantiate(handler->Root(), {0, 0, 0}, {0, 0, 0});
  // Gives the copy the template's own name, whatever Instantiate called it.
  copy.name = handler->Root().name;
}

void Manager::CheckIfEndQuizBattle() {
  engine::World& world = GetWorld();
  // The battle is recognised by an object of this name in the loaded scene, not by the gameType
  // parameter.
  if (!world.Find("EndQuizBattle")) return;
  world.Log().Info("Game is EndQuizBattle");
  CopyHandler(endQuizHandler, "end-quiz");
  useProgressionBar = false;
  // Must equal AndroidButtonsBuilder::endQuizBattleType, or the builder falls back to the default
  // buttons.
  androidButtonsType = "End_Quiz_Battle";
}

void Manager::CheckIfSpeechToText() {
  engine::World& world = GetWorld();
  if (!world.Find("SpeechToText")) return;
  world.Log().Info("Game is SpeechToText");
  CopyHandler(speechToTextHandler, "speech-to-text");
}

void Manager::SetGeneratorUnityPlayerEvents() {
  engine::World& world = GetWorld();
  auto hub = std::make_shared<framework::UnityPlayerEvents>();
  engine::Ref<framework::GameManager::GameManagerComponent> gameManager;
  if (auto object = world.Find("GameManager")) gameManager = object->GetComponent<framework::GameManager::GameManagerComponent>();
  // True if either the object or its component is missing. The hub is then dropped, so neither the
  // quit event nor the instruction button gets connected.
  if (!gameManager) {
    Tracker::ReportException(world, std::runtime_error("GameManager Component is Null"),
                             engine::HookStack(*this, "SetGeneratorUnityPlayerEvents"), tracker->GetStartupMode());
    return;
  }
  if (world.Platform() == engine::RuntimePlatform::WebGL) {
    const engine::Ref<Manager> self(*this);
    hub->UnityQuit.Add([self] {
      // The hub is shared with the game and may outlive this manager, so the reference is tested
      // at each call.
      if (Manager* manager = self.Get()) manager->UnityWebglQuit();
    });
  }
  // Each lookup may come back empty, as a button set need not have an instruction button; the
  // replacement handler is then simply not added.
  if (auto overlay = world.Find("Buttons")) {
    if (auto instruction = overlay->FindChild("Instruction")) {
      if (auto button = instruction->GetComponent<buttons::InstructionButton>()) {
        hub->ReplaceInstruction.Add(
            [button](std::shared_ptr<const engine::AudioClip> clip, engine::Ref<engine::SceneObject> own, std::string caption) {
              if (auto* alive = button.Get()) alive->ReplaceInstructionButton(std::move(clip), own, std::move(caption));
            });
      }
    }
  }
  gameManager->SetUnityPlayerEvent(hub);
  auto stage1 = world.Find("Stage1");
  world.Log().Info(stage1 ? stage1->name : std::string("null"));
  // Comes after the hub is handed over, so the handler added above is in place for the first
  // stage.
  if (stage1) gameManager->ReplaceInstructionButton(*stage1);
}

void Manager::UnityWebglQuit() {
  engine::World& world = GetWorld();
  world.Log().Info("Unity Quit from Player called from Generator");
  WebGL::OnUnityEvent(world, engine::ToJson(WebGL::Contract::UnityQuitApplication{}));
}

// The parameters are taken by value because the coroutine outlives the call that starts it. It
// waits once and then fails the start-up if the request is still open; it does not cancel the
// request itself.
engine::Routine Manager::WatchDownloadTimeout(engine::ContentHandle handle, int timeout, std::string message) {
  co_await engine::WaitSeconds(timeout);
  if (handle.IsValid() && !handle.IsDone()) FailStartup(message);
}

void Manager::NotifyPlayerInitialized() {
  GetWorld().Log().Info("player initialized");
  AndroidHelper::Listener::OnPlayerInitialized(GetWorld());
}

void Manager::SendLoadTimeValueToPlatform() {
  engine::World& world = GetWorld();
  switch (world.Platform()) {
    case engine::RuntimePlatform::Android:
      // Android gets the times as text in this fixed order, while the web page gets the rounded
      // numbers in the contract. at() throws if a stage was never stored.
      AndroidHelper::Android::Call(world, "onPreloadGame",
                                   {loadTimeProcess.at(kInitialization), loadTimeProcess.at(kLoadContentCatalog),
                                    loadTimeProcess.at(kDownloadDependencies), loadTimeProcess.at(kLoadSceneGame)});
      break;
    case engine::RuntimePlatform::WebGL:
      WebGL::OnUnityEvent(world, engine::ToJson(OnPreloadGameContract));
      break;
    case engine::RuntimePlatform::Other:
      break;
  }
}

void Manager::StoreTime(const std::string& stage, Clock::time_point start) {
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  loadTimeProcess[stage] = engine::FormatGeneral(seconds);
  // Halves round to the even second, so 1.5 and 2.5 both become 2; the text stored above is made
  // from the unrounded value.
  const std::int32_t rounded = engine::RoundHalfEvenToInt32(seconds);
  auto& data = OnPreloadGameContract.data;
  if (stage == kInitialization) data.initialization = rounded;
  if (stage == kLoadContentCatalog) data.loadContentCatalog = rounded;
  if (stage == kDownloadDependencies) data.downloadDependencies = rounded;
  if (stage == kLoadSceneGame) data.loadsceneGame = rounded;
}

void Manager::FailStartup(const std::string& message) {
  // The first failure wins. A timeout followed by a failed request, or the reverse, gives one
  // report and one quit.
  if (m_startupFailed) return;
  m_startupFailed = true;
  engine::World& world = GetWorld();
  Tracker::ReportException(world, std::runtime_error(message), engine::HookStack(*this, "start-up"), true);
  world.Quit(1);
}

// Copies the files one after another and logs a failure per name, so one bad file does not stop
// the rest. The list is taken by value because it must live as long as the coroutine.
engine::Routine Manager::CreateFilePersistentDataPath(std::vector<std::string> fileName) {
  engine::World& world = GetWorld();
  for (const std::string& name : fileName) {
    if (!IsSafeRelativeName(name)) {
      world.Log().Error("file copy: refused the name \"" + name + "\"");
      continue;
    }
    std::string source = world.Options().packagedFolder;
    // Adds a slash only where needed: "data" and "data/" both give "data/a.json" for "a.json", and
    // an empty folder leaves the bare name.
    if (!source.empty() && source.back() != '/') source += '/';
    source += name;
    const std::filesystem::path destination = world.Options().dataFolder / name;
    std::string bytes;
    std::string error;
    // A URL is fetched on another thread so that frames keep running; a plain path is read
    // directly.
    if (source.find("://") != std::string::npos) {
      world.Log().Info("source: " + engine::ContentLocation::Redact(source));
      auto cancel = std::make_shared<std::atomic<bool>>(false);
      std::future<std::pair<std::string, std::string>> request =
          std::async(std::launch::async, [source, cancel] {
            std::string body;
            engine::HttpFetcher fetcher;
            std::string failure = fetcher.Fetch(source, engine::FetchLimits{}, [&body](std::string_view chunk, std::string&) {
              body.append(chunk);
              return true;
            }, *cancel);
            return std::make_pair(std::move(failure), std::move(body));
          });
      // If this routine is stopped meanwhile, the request gives up before the future waits for it.
      struct CancelOnExit {
        std::shared_ptr<std::atomic<bool>> flag;
        // The guard is declared after the future and so destroyed before it. The flag is therefore
        // set before the future's destructor blocks on the thread.
        ~CancelOnExit() { *flag = true; }
      } cancelOnExit{cancel};
      co_await engine::WaitUntil([&request] {
        // A zero wait only polls, so the check does not hold up the frame.
        return request.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
      });
      // The thread returns the failure first and the body second, matching the order in tie.
      std::tie(error, bytes) = request.get();
    } else {
      error = ReadWholeFile(source, bytes);
    }
    // Nothing is written after a failed read, so an existing destination file stays as it was.
    if (error.empty()) error = WriteFileReplacing(destination, bytes);
    if (!error.empty()) world.Log().Error("file copy: " + name + ": " + error);
  }
}

std::vector<std::string> Manager::CopyPackagedFiles(const std::vector<std::string>& names) {
  std::vector<std::string> copies;
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::absolute(GetWorld().Options().dataFolder, ignored);
  for (const std::string& name : names) copies.push_back(IsSafeRelativeName(name) ? (folder / name).string() : std::string());
  StartRoutine(CreateFilePersistentDataPath(names));
  return copies;
}

void Manager::TrackGameEvent(std::string_view androidMethodName, const std::string& message) {
  tracker->TrackGameEvent(androidMethodName, message);
}

void Manager::OnFrame() {
  engine::World& world = GetWorld();
  if (world.Platform() != engine::RuntimePlatform::Android) return;
  const std::string status = world.Preferences().GetString("GameStatus");
  if (status.empty()) return;
  // Removed before the call, so each stored status is sent once, even if the call throws.
  world.Preferences().DeleteKey("GameStatus");
  AndroidHelper::Android::Call(world, "getGameStatus", {status});
}

// Reads the results from the preferences, which OnStart cleared of an earlier game's values. The
// count is -1 if the back button set it and nothing has overwritten it since.
void Manager::OnQuit() {
  engine::PreferenceStore& preferences = GetWorld().Preferences();
  tracker->SendScore(preferences.GetString("score_key"));
  tracker->SendGameAssestment();
  tracker->SendGBPScore(preferences.GetInt("falseCount_key"));
}

}  // namespace launcher::Manager
