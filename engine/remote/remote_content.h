#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/remote/bundle_installer.h"
#include "engine/remote/content_handle.h"
#include "engine/remote/content_location.h"
#include "engine/remote/http_fetcher.h"

namespace engine {

class Catalog;
class ContentCache;
class ContentOperation;
class Scene;
class World;

/// Builds a detached scene from `scenePath` (relative, '/'-separated) inside the unpacked bundle
/// at `bundleFolder`; returns null and sets `error` when it cannot. Runs on the main thread.
using SceneLoader = std::function<std::unique_ptr<Scene>(const std::filesystem::path& bundleFolder,
                                                         const std::string& scenePath, std::string& error)>;

struct RemoteContentOptions {
  SceneLoader sceneLoader;                       // needed by LoadScene
  FetchLimits limits;                            // for each request: the catalog, every bundle
  std::uint64_t maxCatalogBytes = 16u << 20;     // a longer catalog is refused
  InstallLimits install;                         // sizes on disk and unpacked, for each bundle
  bool useLastGoodCatalog = true;                // fall back to the kept catalog when a fetch fails
};

/// The remote content system: a catalog of keys and bundles, a cache folder of verified bundles,
/// and scene loading by key.
///
/// Every operation returns at once with a handle. Operations run one after another in the order
/// they were requested, on one worker thread (so a catalog load asked for while the initialisation
/// still runs waits for it); where no thread can be started, on the main thread between frames. Completions run on the main thread between frames, as tasks posted to
/// the world (frame step 2). The world must outlive this object.
///
///   RemoteContent content(world, {.sceneLoader = LoadSceneFile});
///   content.Initialize(cacheFolder, [](const ContentHandle& h) { ... });
///   content.LoadCatalog(url, [&](const ContentHandle& h) {
///     if (!h.Succeeded()) return fail(h.Error());
///     ContentHandle download = content.DownloadDependencies(content.Keys().front());
///     download.OnCompleted([&](const ContentHandle& d) { if (d.Succeeded()) content.LoadScene(key, done); });
///   });
class RemoteContent {
 public:
  using Completion = ContentHandle::Completion;

  explicit RemoteContent(World& world, RemoteContentOptions options = {});
  RemoteContent(const RemoteContent&) = delete;
  RemoteContent& operator=(const RemoteContent&) = delete;
  /// Stops a running transfer and waits for the worker. Operations not finished by then fail with
  /// "cancelled" (their handles read done) and their completions never run.
  ~RemoteContent();

  /// The text that replaces "{BundleRoot}" in locations; read whenever a location is resolved.
  void SetBundleRoot(std::string root);
  std::string BundleRoot() const;

  /// Opens the cache folder (creating it). Every other operation fails until this has succeeded.
  ContentHandle Initialize(std::filesystem::path cacheFolder, Completion completion = {});
  /// Fetches and checks the catalog at `location` (path, file://, http:// or https://) and makes
  /// it the current catalog. A good catalog is kept in the cache; when the fetch fails, the kept
  /// catalog of the same location (compared without query string) is used instead, with a warning.
  /// A catalog that was fetched but is invalid fails, without falling back. Progress counts its
  /// bytes as they arrive (the total is not known ahead: 0).
  ContentHandle LoadCatalog(std::string location, Completion completion = {});
  /// Brings every bundle that `key` needs into the cache (its dependencies, then its own bundle).
  /// Bundles already there with the catalog's hash are not read again. Progress counts the bytes of
  /// all these bundles. Stops at the first bundle that fails.
  ContentHandle DownloadDependencies(nlohmann::json key, Completion completion = {});
  /// Loads the scene of `key` in place of the active scene (single mode); its bundles must be in
  /// the cache. Succeeds once the scene is loaded (after its creation and enable hooks).
  ContentHandle LoadScene(nlohmann::json key, Completion completion = {});

  /// The keys of the current catalog in catalog order; empty before a catalog has loaded.
  std::vector<nlohmann::json> Keys() const;
  /// The current catalog, or null.
  std::shared_ptr<const Catalog> CurrentCatalog() const;
  /// Whether the current catalog is the copy kept in the cache rather than a fresh fetch.
  bool IsCatalogFromCache() const;
  /// The cache folder of a bundle of the current catalog; empty unless it is in the cache.
  std::filesystem::path CachedBundleFolder(std::string_view bundleName) const;

 private:
  // Does the work on the worker thread; returns true when the operation has succeeded, false when
  // it finishes later on its own. Throws `ContentError` to fail it.
  using Work = std::function<bool(ContentOperation&)>;
  struct Job {
    std::shared_ptr<ContentOperation> operation;
    Work work;
  };
  struct CatalogState {
    std::shared_ptr<const Catalog> catalog;
    ContentLocation location;
    bool fromCache = false;
  };

  ContentHandle Enqueue(std::string what, Completion completion, Work work);
  void WorkerLoop();
  void ScheduleOnMainThread();
  void RunOnMainThread();
  /// Runs a job to its end; false when it waits for a request and must run again.
  bool RunJob(Job& job);
  std::shared_ptr<ContentCache> RequireCache() const;
  CatalogState RequireCatalog() const;

  bool DoInitialize(const std::filesystem::path& folder);
  bool DoLoadCatalog(ContentOperation& operation, const std::string& text);
  bool DoDownload(ContentOperation& operation, const nlohmann::json& key);
  bool DoLoadScene(ContentOperation& operation, const nlohmann::json& key);
  std::string FetchCatalogText(ContentOperation& operation, const ContentLocation& location, std::string& text);

  World& m_world;
  const RemoteContentOptions m_options;

  mutable std::mutex m_mutex;  // guards everything below up to the worker's own state
  std::condition_variable m_wake;
  std::deque<Job> m_jobs;
  bool m_stopping = false;
  std::string m_bundleRoot;
  std::shared_ptr<ContentCache> m_cache;
  std::string m_cacheError;
  CatalogState m_catalog;

  std::atomic<bool> m_cancel{false};
  std::unique_ptr<HttpFetcher> m_fetcher;  // worker thread only
  std::thread m_worker;
  bool m_onMainThread = false;  // no worker: jobs run in tasks posted to the world
  bool m_runScheduled = false;  // main thread only
  std::function<void(std::uint64_t)> m_pendingProgress;  // main thread only: a waiting request's bytes as progress
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // the posted tasks' way to tell it is gone
};

}  // namespace engine
