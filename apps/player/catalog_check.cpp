/*
 * Checks a catalog in stages: it is parsed, its entry point is looked for, and then each bundle is
 * installed into a temporary cache, searched for the scenes its keys name and handed to the
 * caller's check. Findings are collected in the issues object. Only a catalog that doesn't parse
 * ends the check early; a bad bundle is reported and the loop goes on with the next.
 */
#include "apps/player/catalog_check.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/content/content_issues.h"
#include "engine/remote/bundle_installer.h"
#include "engine/remote/catalog.h"
#include "engine/remote/content_cache.h"
#include "engine/remote/content_location.h"
#include "engine/remote/http_fetcher.h"
#include "engine/remote/remote_errors.h"
#include "launcher/no_entrypoint_exception.h"
#include "launcher/utils.h"

namespace player {

namespace fs = std::filesystem;

namespace {

// A cache folder of this check's own, removed with it.
struct TemporaryCache {
  // The process id keeps two checks running at once out of each other's folder.
  fs::path root = fs::temp_directory_path() / ("minigame-player-validate-" + std::to_string(::getpid()));
  ~TemporaryCache() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

}  // namespace

int CheckCatalog(const fs::path& catalogPath, engine::ContentIssues& issues,
                 const std::function<int(const fs::path& bundleRoot, engine::ContentIssues& issues)>& checkBundle) {
  const std::string file = catalogPath.filename().string();
  std::ifstream in(catalogPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  engine::Catalog catalog;
  try {
    catalog = engine::Catalog::Parse(text.str());
  } catch (const engine::ContentError& e) {
    issues.Error(file, {}, {}, e.what());
    return 1;
  }
  try {
    // The result is dropped: only whether the call throws matters here.
    launcher::Manager::Utils::GetEntryPoint(catalog.KeyValues());
  } catch (const launcher::Manager::NoEntrypointException&) {
    issues.Error(file, {}, {}, "no entry point: the launcher starts the first key whose text has \"build\" as its second "
                               "'/'-separated part and exactly \"main.unity\" as its fourth");
  }

  // The catalog itself counts as one file: two local bundles whose checks return 3 and 5 give 1 +
  // 3 + 5 = 9, and a bundle that is skipped adds nothing.
  int files = 1;
  // Declared before the cache so that it is destroyed after it.
  TemporaryCache temporary;
  engine::ContentCache cache(temporary.root);
  engine::HttpFetcher fetcher;
  const engine::ContentLocation self = engine::ContentLocation::Resolve(fs::absolute(catalogPath).string());
  const std::string bundleRoot = fs::absolute(catalogPath).parent_path().string();
  // Never set, so no installation is cancelled.
  const std::atomic<bool> cancel{false};
  for (const engine::CatalogBundle& bundle : catalog.Bundles()) {
    fs::path installed;
    try {
      const engine::ContentLocation location = engine::ContentLocation::Resolve(bundle.location, bundleRoot, &self);
      if (location.GetKind() == engine::ContentLocation::Kind::Http) {
        issues.Warning(file, {}, {}, "bundle '" + bundle.name + "' at " + location.Display() + " is not fetched; check it where it is served");
        continue;
      }
      installed = engine::BundleInstaller(cache, fetcher).Install(bundle, location, {}, {}, cancel);
    } catch (const engine::ContentError& e) {
      issues.Error(file, {}, {}, e.what());
      continue;
    }
    for (const engine::CatalogKey& key : catalog.Keys()) {
      std::error_code ec;
      // A key without a scene has nothing to look for and passes.
      if (key.bundle == bundle.name && !key.scene.empty() && !fs::is_regular_file(installed / key.scene, ec)) {
        issues.Error(file, {}, {}, "key " + key.key.dump() + ": no scene " + key.scene + " in bundle '" + bundle.name + "'");
      }
    }
    files += checkBundle(installed, issues);
  }
  return files;
}

}  // namespace player
