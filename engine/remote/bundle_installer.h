#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/remote/bundle_unpacker.h"
#include "engine/remote/http_fetcher.h"

namespace engine {

/// What one bundle may cost on disk.
struct InstallLimits {
  std::uint64_t maxBundleBytes = 1ull << 30;  // a larger catalog `size` is refused before any byte is read
  std::uint64_t keepFreeBytes = 64u << 20;    // the cache's file system keeps this much free beyond the bundle
  UnpackLimits unpack;
};

class ContentCache;
class ContentLocation;
struct CatalogBundle;

/// Brings one bundle into the cache: reads it from its location into tmp/, checks its size and
/// SHA-256, unpacks an archive, and moves the result into place with one rename. Nothing reaches
/// the bundle's place unless it is complete and matches its hash.
///
/// A location naming a folder is a folder bundle: its regular files are copied, and its digest is
/// the SHA-256 of the list of "<sha256 of file>  <relative path>\n" lines in byte order of the paths
/// (what `find . -type f -printf '%P\n' | LC_ALL=C sort | xargs -d '\n' sha256sum | sha256sum`
/// prints inside the folder); its size is the sum of the file sizes. Anything else is a zip archive.
class BundleInstaller {
 public:
  /// Called with the bytes of this bundle read so far.
  using Progress = std::function<void(std::uint64_t bytes)>;

  BundleInstaller(ContentCache& cache, HttpFetcher& fetcher, InstallLimits limits = {})
      : m_cache(cache), m_fetcher(fetcher), m_limits(limits) {}

  /// Installs `bundle` from `from` and returns its folder in the cache. Throws `ContentError`
  /// beginning "bundle '<name>': " for a missing source, an HTTP or transfer error, a size or hash
  /// mismatch, a size above the limits or beyond the free disk space, or an archive that is unsafe,
  /// unreadable or unpacks past the limits; temporary files are removed.
  std::filesystem::path Install(const CatalogBundle& bundle, const ContentLocation& from, const FetchLimits& limits,
                                const Progress& progress, const std::atomic<bool>& cancel);

 private:
  std::filesystem::path InstallArchive(const CatalogBundle& bundle, const ContentLocation& from, const FetchLimits& limits,
                                       const Progress& progress, const std::atomic<bool>& cancel);
  std::filesystem::path InstallFolder(const CatalogBundle& bundle, const std::filesystem::path& source,
                                      const Progress& progress, const std::atomic<bool>& cancel);

  ContentCache& m_cache;
  HttpFetcher& m_fetcher;
  const InstallLimits m_limits;
};

}  // namespace engine
