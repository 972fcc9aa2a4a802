/*
 * Stores bundles and catalogs on disk so that readers find finished content under the final names.
 * New work goes to a path from TempPath and reaches its place by a rename, through Commit for
 * bundles and KeepCatalog for catalogs. The constructor makes the folders these steps rely on.
 * Several players may share one cache, so temporary names carry the process id and losing a race
 * for a bundle counts as success.
 */
#include "engine/remote/content_cache.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/remote/catalog.h"
#include "engine/remote/remote_errors.h"
#include "engine/remote/sha256.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Left-overs younger than this may belong to another player using the same cache right now.
constexpr auto kStaleAfter = std::chrono::hours(1);

void MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) {
    throw ContentError("cache: cannot create folder " + folder.string() + ": " + (error ? error.message() : "not a folder"));
  }
}

// Clearing is best effort: failures are ignored, and a listing error ends the loop. An entry 59
// minutes old stays and one 61 minutes old goes; one whose time cannot be read goes too.
void RemoveStale(const fs::path& folder) {
  std::error_code error;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code timeError;
    const auto written = fs::last_write_time(it->path(), timeError);
    if (timeError || now - written > kStaleAfter) {
      std::error_code ignored;
      fs::remove_all(it->path(), ignored);
    }
  }
}

// write may take only part of the text: if 6 of 10 bytes are taken, the next round sends the other
// 4. A call interrupted by a signal is repeated.
void WriteAll(int fd, std::string_view text, const fs::path& file) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throw ContentError("cache: cannot write " + file.string() + ": " + std::strerror(errno));
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

ContentCache::ContentCache(fs::path root) : m_root(std::move(root)) {
  // With an empty root the folders below would be created relative to the working directory.
  if (m_root.empty()) throw ContentError("cache: no cache folder given");
  MakeFolder(m_root / "bundles");
  MakeFolder(m_root / "catalogs");
  MakeFolder(m_root / "tmp");
  RemoveStale(m_root / "tmp");
}

fs::path ContentCache::BundleFolder(const CatalogBundle& bundle) const {
  // The catalog has checked both already; this keeps the cache safe on its own as well.
  if (!Catalog::IsValidBundleName(bundle.name) || bundle.sha256.size() != 64 ||
      bundle.sha256.find_first_not_of("0123456789abcdef") != std::string::npos) {
    throw ContentError("cache: unsafe bundle name or digest for '" + bundle.name + "'");
  }
  // The digest is part of the path, so a changed bundle gets a new folder beside the old one.
  return m_root / "bundles" / bundle.name / bundle.sha256;
}

bool ContentCache::HasBundle(const CatalogBundle& bundle) const {
  std::error_code error;
  // symlink_status does not follow links, so a link in the bundle's place does not count as a
  // bundle.
  return fs::is_directory(fs::symlink_status(BundleFolder(bundle), error));
}

// The process id separates players and the atomic counter separates calls within one, giving names
// like "catalog-4711-0". Nothing is created here.
fs::path ContentCache::TempPath(std::string_view stem) {
  return m_root / "tmp" /
         (std::string(stem) + "-" + std::to_string(::getpid()) + "-" + std::to_string(m_tempCounter.fetch_add(1)));
}

fs::path ContentCache::Commit(const fs::path& unpacked, const CatalogBundle& bundle) {
  const fs::path target = BundleFolder(bundle);
  // Only the parent is made, because rename needs it; the digest folder itself must appear through
  // the rename.
  MakeFolder(target.parent_path());
  std::error_code error;
  fs::rename(unpacked, target, error);
  if (error) {
    std::error_code ignored;
    // The rename fails when a filled folder is already there. The same name and digest mean the
    // same content, so that copy is used. On any other error `unpacked` is left to the caller.
    if (fs::is_directory(fs::symlink_status(target, ignored))) {
      fs::remove_all(unpacked, ignored);
      return target;
    }
    throw ContentError("cache: cannot move bundle '" + bundle.name + "' into place: " + error.message());
  }
  return target;
}

// Hashing turns an identity of any length, slashes included, into one valid file name.
fs::path ContentCache::CatalogFile(std::string_view identity) const {
  return m_root / "catalogs" / (Sha256::Of(identity) + ".json");
}

std::optional<std::string> ContentCache::LastGoodCatalog(std::string_view identity) const {
  std::ifstream in(CatalogFile(identity), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) return std::nullopt;
  return text.str();
}

void ContentCache::KeepCatalog(std::string_view identity, std::string_view text) {
  // The same catalog as last time is the common start; rewriting (and syncing) it would only
  // slow the start down.
  if (const auto kept = LastGoodCatalog(identity); kept && *kept == text) return;
  const fs::path temp = TempPath("catalog");
  // O_EXCL makes the open fail if the path already exists, so another writer's file is not
  // overwritten.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) throw ContentError("cache: cannot write " + temp.string() + ": " + std::strerror(errno));
  try {
    WriteAll(fd, text, temp);
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (::fsync(fd) != 0) throw ContentError("cache: cannot write " + temp.string() + ": " + std::strerror(errno));
  } catch (...) {
    ::close(fd);
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw;
  }
  ::close(fd);
  std::error_code error;
  fs::rename(temp, CatalogFile(identity), error);
  if (error) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw ContentError("cache: cannot keep the catalog: " + error.message());
  }
}

}  // namespace engine
