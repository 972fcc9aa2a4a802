/*
 * Runs remote-content operations one at a time in the order they were requested: set up the cache,
 * load a catalog, download a key's bundles, load its scene. Each public call queues a job and
 * returns a handle at once; a worker thread runs the jobs, or the main thread does so between
 * frames when no thread can be started. Initialisation must come before a catalog load, and that
 * before downloads and scenes, but the calls may be queued in a row. m_mutex guards the queue,
 * bundle root, cache and catalog, which callers read while a job runs.
 */
#include "engine/remote/remote_content.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/remote/bundle_installer.h"
#include "engine/remote/catalog.h"
#include "engine/remote/content_cache.h"
#include "engine/remote/content_operation.h"
#include "engine/remote/local_file_reader.h"
#include "engine/remote/remote_errors.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Gives one line of JSON, so the string "1" and the number 1 look different in messages. Invalid
// UTF-8 is replaced, since dump would otherwise throw while a message is being built.
std::string KeyText(const nlohmann::json& key) {
  return key.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Compares against the room left, because a + b could already have wrapped. With a two below the
// maximum and b = 3, 3 > 2 gives the maximum.
std::uint64_t AddCapped(std::uint64_t a, std::uint64_t b) {
  return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

}  // namespace

RemoteContent::RemoteContent(World& world, RemoteContentOptions options)
    : m_world(world), m_options(std::move(options)) {
  try {
    m_worker = std::thread([this] { WorkerLoop(); });
  } catch (const std::system_error&) {
    // No threads here (a web page without shared memory): the work runs between frames.
    m_onMainThread = true;
  }
}

// The order matters: stop the queue, cancel the running job, wait for the worker, and only then
// end the jobs that never ran. The worker uses this object's members, so it must be gone before
// they are destroyed.
RemoteContent::~RemoteContent() {
  std::deque<Job> abandoned;
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    abandoned.swap(m_jobs);
  }
  m_cancel.store(true);
  m_wake.notify_all();
  if (m_worker.joinable()) m_worker.join();
  // Tasks already posted to the world hold a weak pointer to this and return without touching the
  // destroyed object.
  m_alive.reset();
  // Marks the handles as done but drops their completions.
  for (auto& job : abandoned) job.operation->Finish(ContentStatus::Failed, job.operation->What() + " cancelled", false);
}

void RemoteContent::SetBundleRoot(std::string root) {
  std::lock_guard lock(m_mutex);
  m_bundleRoot = std::move(root);
}

// Returns a copy, as the worker may read the root while the host changes it. Jobs read it when
// they run, so a change also affects jobs already queued.
std::string RemoteContent::BundleRoot() const {
  std::lock_guard lock(m_mutex);
  return m_bundleRoot;
}

ContentHandle RemoteContent::Initialize(fs::path cacheFolder, Completion completion) {
  return Enqueue("initialisation", std::move(completion),
                 [this, folder = std::move(cacheFolder)](ContentOperation&) { return DoInitialize(folder); });
}

ContentHandle RemoteContent::LoadCatalog(std::string location, Completion completion) {
  return Enqueue("catalog load", std::move(completion),
                 [this, text = std::move(location)](ContentOperation& operation) { return DoLoadCatalog(operation, text); });
}

ContentHandle RemoteContent::DownloadDependencies(nlohmann::json key, Completion completion) {
  // The text must be made before the key is moved into the job.
  std::string what = "download of key " + KeyText(key);
  return Enqueue(std::move(what), std::move(completion),
                 [this, key = std::move(key)](ContentOperation& operation) { return DoDownload(operation, key); });
}

ContentHandle RemoteContent::LoadScene(nlohmann::json key, Completion completion) {
  std::string what = "scene load of key " + KeyText(key);
  return Enqueue(std::move(what), std::move(completion),
                 [this, key = std::move(key)](ContentOperation& operation) { return DoLoadScene(operation, key); });
}

std::vector<nlohmann::json> RemoteContent::Keys() const {
  std::shared_ptr<const Catalog> catalog = CurrentCatalog();
  return catalog ? catalog->KeyValues() : std::vector<nlohmann::json>{};
}

// Sharing ownership lets a caller go on reading this catalog after a later load has replaced it.
std::shared_ptr<const Catalog> RemoteContent::CurrentCatalog() const {
  std::lock_guard lock(m_mutex);
  return m_catalog.catalog;
}

bool RemoteContent::IsCatalogFromCache() const {
  std::lock_guard lock(m_mutex);
  return m_catalog.catalog && m_catalog.fromCache;
}

// Gives an empty path before initialisation, without a catalog, for an unknown bundle, or when the
// bundle is not in the cache.
fs::path RemoteContent::CachedBundleFolder(std::string_view bundleName) const {
  std::shared_ptr<ContentCache> cache;
  std::shared_ptr<const Catalog> catalog;
  {
    // Both pointers are copied under one lock, then used without it, so the lookups do not hold up
    // the worker.
    std::lock_guard lock(m_mutex);
    cache = m_cache;
    catalog = m_catalog.catalog;
  }
  if (!cache || !catalog) return {};
  const CatalogBundle* bundle = catalog->FindBundle(bundleName);
  if (bundle == nullptr || !cache->HasBundle(*bundle)) return {};
  return cache->BundleFolder(*bundle);
}

ContentHandle RemoteContent::Enqueue(std::string what, Completion completion, Work work) {
  auto operation = std::make_shared<ContentOperation>(m_world, std::move(what));
  // Added before the job is queued, so the completion is in place before the work can end.
  operation->AddCompletion(std::move(completion));
  {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back({operation, std::move(work)});
  }
  m_wake.notify_one();
  if (m_onMainThread) ScheduleOnMainThread();
  return ContentHandle(operation);
}

void RemoteContent::ScheduleOnMainThread() {
  // Keeps at most one run posted at a time, however many jobs are queued within a frame.
  if (m_runScheduled) return;
  m_runScheduled = true;
  m_world.Post([this, alive = std::weak_ptr<bool>(m_alive)] {
    if (alive.expired()) return;
    // Cleared before the run, because the run may have to schedule the next one and would
    // otherwise be turned away above.
    m_runScheduled = false;
    RunOnMainThread();
  }, "remote content");
}

void RemoteContent::RunOnMainThread() {
  while (true) {
    // A request under way is waited for at the next frame; its work then runs again.
    if (m_fetcher && m_fetcher->Busy()) {
      // The job is suspended and cannot report progress itself, so the callback it left behind
      // does so.
      if (m_pendingProgress) m_pendingProgress(m_fetcher->Received());
      return ScheduleOnMainThread();
    }
    Job* job = nullptr;
    {
      std::lock_guard lock(m_mutex);
      if (m_stopping || m_jobs.empty()) return;
      job = &m_jobs.front();  // stays put: jobs are only added at the back meanwhile
    }
    m_pendingProgress = nullptr;
    // An unfinished job stays at the front. Its work starts again from the beginning in a later
    // run, so work functions must tolerate being repeated.
    if (!RunJob(*job)) return ScheduleOnMainThread();
    std::lock_guard lock(m_mutex);
    m_jobs.pop_front();
  }
}

void RemoteContent::WorkerLoop() {
  while (true) {
    Job job;
    {
      std::unique_lock lock(m_mutex);
      // The condition is checked under the lock, so neither a spurious wake-up nor a notification
      // sent before the wait causes trouble.
      m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
      if (m_stopping) return;
      // The job is moved out so that it runs without the lock, and callers can queue more work
      // meanwhile.
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    RunJob(job);
  }
}

// Returns false only when the work waits for a request and must run again; failures are recorded
// in the operation and count as finished.
bool RemoteContent::RunJob(Job& job) {
  ContentOperation& operation = *job.operation;
  try {
    // Work that returns false has handed the operation on, and whoever took it calls Finish later.
    if (job.work(operation)) operation.Finish(ContentStatus::Succeeded, {}, !m_cancel.load());
  } catch (const HttpFetcher::Pending&) {
    return false;
  } catch (...) {
    std::string message = operation.What() + " failed";
    try {
      // Thrown again to get at the text of a standard exception; anything else keeps the general
      // message.
      throw;
    } catch (const std::exception& e) {
      message = e.what();
    } catch (...) {
    }
    // During shutdown a failure is expected, so it is not logged and the completions are dropped.
    if (m_cancel.load()) {
      operation.Finish(ContentStatus::Failed, operation.What() + " cancelled", false);
    } else {
      m_world.Log().Error("remote: " + message);
      operation.Finish(ContentStatus::Failed, std::move(message));
    }
  }
  return true;
}

// Tells a failed initialisation, whose reason is repeated, from one that has not been done.
std::shared_ptr<ContentCache> RemoteContent::RequireCache() const {
  std::lock_guard lock(m_mutex);
  if (m_cache) return m_cache;
  if (!m_cacheError.empty()) throw ContentError("remote content is not initialised: " + m_cacheError);
  throw ContentError("remote content is not initialised");
}

// Copies the catalog together with its location, because relative bundle locations must be
// resolved against the catalog they came from.
RemoteContent::CatalogState RemoteContent::RequireCatalog() const {
  std::lock_guard lock(m_mutex);
  if (!m_catalog.catalog) throw ContentError("no catalog is loaded");
  return m_catalog;
}

bool RemoteContent::DoInitialize(const fs::path& folder) {
  try {
    auto cache = std::make_shared<ContentCache>(folder);
    // Created before the cache is published, so a job that gets past RequireCache can rely on
    // m_fetcher. A repeated initialisation keeps the fetcher and its connections.
    if (!m_fetcher) m_fetcher = std::make_unique<HttpFetcher>();
    std::lock_guard lock(m_mutex);
    m_cache = std::move(cache);
    m_cacheError.clear();
  } catch (const std::exception& e) {
    std::lock_guard lock(m_mutex);
    // A failed repeat also discards the earlier cache, so later jobs fail with this reason and do
    // not use the old folder.
    m_cache.reset();
    m_cacheError = e.what();
    throw;
  }
  m_world.Log().Info("remote: cache folder " + folder.string());
  return true;
}

std::string RemoteContent::FetchCatalogText(ContentOperation& operation, const ContentLocation& location,
                                            std::string& text) {
  const std::uint64_t limit = m_options.maxCatalogBytes;
  const HttpFetcher::Sink sink = [&](std::string_view chunk, std::string& error) {
    // The text never grows past the limit, so the subtraction cannot wrap. With a limit of 10 and
    // 8 bytes held, a chunk of 3 is refused because 3 > 2.
    if (chunk.size() > limit - text.size()) {
      error = location.Display() + " is longer than " + std::to_string(limit) + " bytes";
      return false;
    }
    text.append(chunk);
    operation.SetProgress(text.size(), 0);
    return true;
  };
  if (location.GetKind() == ContentLocation::Kind::Local) return LocalFileReader::Read(location.Path(), sink, m_cancel);
  ExpectedBody expected;
  expected.maxBytes = limit;
  try {
    return m_fetcher->Fetch(location.Url(), m_options.limits, sink, m_cancel, expected);
  } catch (const HttpFetcher::Pending&) {
    // Holds the operation by shared pointer, since it is called after this function has been left.
    m_pendingProgress = [op = operation.shared_from_this(), limit](std::uint64_t bytes) {
      op->SetProgress(std::min(bytes, limit), 0);
    };
    throw;
  }
}

bool RemoteContent::DoLoadCatalog(ContentOperation& operation, const std::string& locationText) {
  std::shared_ptr<ContentCache> cache = RequireCache();
  const ContentLocation location = ContentLocation::Resolve(locationText, BundleRoot());
  const std::string shown = location.Display();
  m_world.Log().Info("remote: loading catalog " + shown);

  std::string text;
  const std::string fetchError = FetchCatalogText(operation, location, text);
  CatalogState loaded;
  loaded.location = location;
  // A catalog that arrives but does not parse fails the load; the kept copy stands in only for a
  // failed fetch. Parsing comes before keeping, so a broken text does not replace the last good
  // one.
  if (fetchError.empty()) {
    try {
      loaded.catalog = std::make_shared<const Catalog>(Catalog::Parse(text));
    } catch (const ContentError& e) {
      throw ContentError("catalog " + shown + ": " + e.what());
    }
    try {
      cache->KeepCatalog(location.Identity(), text);
    } catch (const ContentError& e) {
      // The catalog in hand is usable, so failing to keep it is only a warning.
      m_world.Log().Warning(std::string("remote: the catalog could not be kept for starts without network: ") + e.what());
    }
  } else {
    if (m_cancel.load() || !m_options.useLastGoodCatalog) throw ContentError(fetchError);
    std::optional<std::string> kept = cache->LastGoodCatalog(location.Identity());
    // With no kept copy, the fetch error is the one worth reporting.
    if (!kept) throw ContentError(fetchError);
    try {
      loaded.catalog = std::make_shared<const Catalog>(Catalog::Parse(*kept));
    } catch (const ContentError& e) {
      throw ContentError(fetchError + " (and the copy kept in the cache is unusable: " + e.what() + ")");
    }
    loaded.fromCache = true;
    m_world.Log().Warning("remote: " + fetchError + "; using the catalog kept in the cache from an earlier start");
  }
  m_world.Log().Info("remote: catalog " + shown + ": " + std::to_string(loaded.catalog->Keys().size()) + " keys, " +
                     std::to_string(loaded.catalog->Bundles().size()) + " bundles");
  // Published as the last step, so a failed load leaves the previous catalog in use.
  std::lock_guard lock(m_mutex);
  m_catalog = std::move(loaded);
  return true;
}

bool RemoteContent::DoDownload(ContentOperation& operation, const nlohmann::json& key) {
  std::shared_ptr<ContentCache> cache = RequireCache();
  const CatalogState state = RequireCatalog();
  const CatalogKey* entry = state.catalog->FindKey(key);
  if (entry == nullptr) throw ContentError("the catalog has no key " + KeyText(key));

  const std::vector<const CatalogBundle*> bundles = state.catalog->BundlesOf(*entry);
  std::uint64_t total = 0;
  // Cached bundles count too: with 100 bytes cached and 50 to fetch, progress starts at 0 of 150,
  // moves to 100, then climbs to 150.
  for (const CatalogBundle* bundle : bundles) total = AddCapped(total, bundle->size);
  std::uint64_t done = 0;
  operation.SetProgress(done, total);

  BundleInstaller installer(*cache, *m_fetcher, m_options.install);
  const std::string root = BundleRoot();
  for (const CatalogBundle* bundle : bundles) {
    // Also makes a repeated run cheap, since bundles installed before the interruption are
    // skipped.
    if (!cache->HasBundle(*bundle)) {
      ContentLocation from;
      try {
        // The catalog's location is the base, which resolves relative names and keeps an HTTP
        // catalog from naming local files.
        from = ContentLocation::Resolve(bundle->location, root, &state.location);
      } catch (const ContentError& e) {
        throw ContentError("bundle '" + bundle->name + "': " + e.what());
      }
      m_world.Log().Info("remote: fetching bundle '" + bundle->name + "' from " + from.Display() + " (" +
                         std::to_string(bundle->size) + " bytes)");
      // Captures values, not references, because it may be stored in m_pendingProgress and outlive
      // this loop. The byte count is capped at the bundle's size so that one bundle cannot eat
      // into the share of the next.
      const auto progress = [op = operation.shared_from_this(), done, total, size = bundle->size](std::uint64_t bytes) {
        op->SetProgress(AddCapped(done, std::min(bytes, size)), total);
      };
      try {
        installer.Install(*bundle, from, m_options.limits, progress, m_cancel);
      } catch (const HttpFetcher::Pending&) {
        m_pendingProgress = progress;
        throw;
      }
    }
    done = AddCapped(done, bundle->size);
    operation.SetProgress(done, total);
  }
  return true;
}

// Checks everything on the job's thread, then hands the building to a task on the main thread,
// which finishes the operation. It downloads nothing, so each bundle of the key must already be
// cached.
bool RemoteContent::DoLoadScene(ContentOperation& operation, const nlohmann::json& key) {
  std::shared_ptr<ContentCache> cache = RequireCache();
  const CatalogState state = RequireCatalog();
  const CatalogKey* entry = state.catalog->FindKey(key);
  if (entry == nullptr) throw ContentError("the catalog has no key " + KeyText(key));
  if (entry->scene.empty()) throw ContentError("key " + KeyText(key) + " names no scene");
  for (const CatalogBundle* bundle : state.catalog->BundlesOf(*entry)) {
    if (!cache->HasBundle(*bundle)) {
      throw ContentError("bundle '" + bundle->name + "' of key " + KeyText(key) +
                         " is not in the cache; download the key's dependencies first");
    }
  }
  const fs::path folder = cache->BundleFolder(*state.catalog->FindBundle(entry->bundle));
  std::error_code error;
  // The error_code form makes an unreadable path count as a missing scene, not as a filesystem
  // exception.
  if (!fs::is_regular_file(folder / entry->scene, error)) {
    throw ContentError("scene '" + entry->scene + "' of key " + KeyText(key) + " is not in bundle '" + entry->bundle + "'");
  }
  if (!m_options.sceneLoader) throw ContentError("no scene loader is set");

  // Scenes are built on the main thread: building touches the engine's object tables.
  m_world.Log().Info("remote: loading scene '" + entry->scene + "' of key " + KeyText(key));
  // The task captures the world, not this object, so it can still run after RemoteContent is
  // destroyed.
  World& world = m_world;
  world.Post([&world, loader = m_options.sceneLoader, op = operation.shared_from_this(), folder, scene = entry->scene] {
    std::string why;
    std::unique_ptr<Scene> built;
    try {
      built = loader(folder, scene, why);
    } catch (const std::exception& e) {
      why = e.what();
    }
    if (!built) {
      std::string message = "scene '" + scene + "' cannot be loaded: " + (why.empty() ? "the loader gave no scene" : why);
      world.Log().Error("remote: " + message);
      op->Finish(ContentStatus::Failed, std::move(message));
      return;
    }
    // Success is reported from the world's callback, not at the moment the scene is handed over.
    world.LoadScene(std::move(built), [op](Scene&) { op->Finish(ContentStatus::Succeeded); });
  }, "remote: " + operation.What());
  // Tells RunJob to leave the operation open for the posted task.
  return false;
}

}  // namespace engine
