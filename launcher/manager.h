#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/content/field.h"
#include "engine/content/object_template.h"
#include "engine/remote/content_handle.h"
#include "framework/launcher_services.h"
#include "launcher/loading_scene_changer.h"
#include "launcher/tracker.h"
#include "launcher/web_gl.h"

namespace launcher::Manager {

/// The launcher: reads the host parameters, loads the catalog, downloads the entry-point scene's
/// dependencies under an optional time limit, loads the scene in place of the launcher scene,
/// reports the four stage times, relays the host's game status each frame and sends the results
/// when the application quits. Lives on the launcher scene's "Manager" object.
///
/// Start-up failures (no catalog, no entry point, a failed or too slow download, a failed scene
/// load) are reported to the host as start-up failures and end the player with exit code 1;
/// completions that arrive after that do nothing.
///
/// It offers the handlers it copies into games the game data, the packaged files and the host's
/// event channel (`framework::LauncherServices`).
class Manager : public framework::LauncherServices {
 public:
  /// How far the start-up has come, for a host that shows it while content downloads.
  struct LoadingProgress {
    enum class Stage { Starting, Catalog, Bundles, Scene, Running, Failed };
    Stage stage = Stage::Starting;
    std::uint64_t bytes = 0;  // of the catalog, or of the entry point's bundles (those in the cache count whole)
    std::uint64_t total = 0;  // the bundles' sizes in the catalog; 0 for the catalog (not known ahead)
  };

  engine::Ref<Tracker> tracker;
  std::int32_t timeoutSeconds = 0;
  std::string jsonString;
  std::string gameType;
  std::map<std::string, std::string> loadTimeProcess;
  WebGL::Contract::OnPreloadGame OnPreloadGameContract;
  engine::Ref<engine::SceneObject> progBarGameObject;
  std::shared_ptr<const engine::ObjectTemplate> speechToTextHandler;
  std::shared_ptr<const engine::ObjectTemplate> endQuizHandler;
  engine::Ref<engine::SceneObject> androidButtonsBuilder;
  std::string androidButtonsType;
  bool useProgressionBar = true;

  static engine::FieldList<Manager> ContentFields();

  std::string GetCatalogURL();
  std::string GetCatalogDir();
  std::string GetGameDataJSON();
  std::string GetGameType();
  std::int32_t GetPassedTimeout();
  /// The host's "accessModes" list (see `engine::AccessModes`); "" when absent.
  std::string GetAccessModes();
  /// The host's "scanSeconds" (the switch scan's interval, as text); "" when absent.
  std::string GetScanSeconds();

  LoadingProgress GetLoadingProgress() const;

  /// Copies each named file from the packaged read-only folder to the writable data folder (over
  /// HTTP when the packaged folder is a URL). A failed read keeps any existing destination and logs
  /// an error naming the file; names that would leave the folder are refused.
  engine::Routine CreateFilePersistentDataPath(std::vector<std::string> fileName);

  const std::string& GameDataJSON() const override { return jsonString; }
  std::vector<std::string> CopyPackagedFiles(const std::vector<std::string>& names) override;
  void TrackGameEvent(std::string_view androidMethodName, const std::string& message) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnQuit() override;

 private:
  using Clock = std::chrono::steady_clock;

  /// A host parameter: the intent extra on Android, the page function on the web page.
  std::string HostParameter(const char* extra, std::string (*pageFunction)(engine::World&));
  void InitScene();
  void ReadAccessModes();
  void LoadScene(const std::string& entrypoint, Clock::time_point downloadDependenciesStartTime,
                 const engine::ContentHandle& download);
  void OnSceneLoaded(const engine::ContentHandle& load, Clock::time_point loadStartTime);
  /// Fails the start with `message` when `handle` is still running after `timeout` seconds. The
  /// host's limit bounds the catalog load as well as the download.
  engine::Routine WatchDownloadTimeout(engine::ContentHandle handle, int timeout,
                                       std::string message = "timeout downloading content");
  void NotifyPlayerInitialized();
  void SendLoadTimeValueToPlatform();
  void StoreTime(const std::string& stage, Clock::time_point start);
  void FailStartup(const std::string& message);

  // Template preparation, once the game scene has loaded.
  void CheckTemplateRequirements();
  void CheckIfEndQuizBattle();
  void CheckIfSpeechToText();
  void GenerateAndroidButtons();
  void ProgressionBarValidation();
  void SetGeneratorUnityPlayerEvents();
  void UnityWebglQuit();
  void CopyHandler(const std::shared_ptr<const engine::ObjectTemplate>& handler, const char* which);

  loadSceneChanger::LoadingSceneChanger m_loadingSceneChanger;
  engine::ContentHandle m_catalog;
  engine::ContentHandle m_download;
  std::string m_entrypoint;
  bool m_sceneRequested = false;
  bool m_sceneLoaded = false;
  bool m_startupFailed = false;
};

}  // namespace launcher::Manager
