/*
 * Maps content paths to files under one root folder and keeps what was loaded from them. Resolve
 * first checks the text of a path, then follows links on disk and compares the result with the
 * root. The cache is plain storage under keys the caller chooses: assets, failure messages and the
 * keys now being loaded. Nothing links the three, so the caller has to store results and pair
 * BeginLoading with EndLoading itself.
 */
#include "engine/content/bundle.h"

#include "engine/content/asset.h"

namespace engine {

Bundle::Bundle(std::filesystem::path root) : m_root(std::move(root)) {
  std::error_code ec;
  // Resolve compares files whose links have been followed, so the root needs the same treatment;
  // otherwise a bundle opened through a link would seem not to contain its own files.
  m_canonicalRoot = std::filesystem::weakly_canonical(m_root, ec);
  if (ec) m_canonicalRoot = m_root.lexically_normal();
}

Bundle::~Bundle() = default;

std::optional<std::string> Bundle::Normalize(std::string_view path, std::string& error) {
  if (path.empty()) {
    error = "empty path";
    return std::nullopt;
  }
  if (path.front() == '/') {
    error = "path '" + std::string(path) + "' is absolute; paths are relative to the bundle";
    return std::nullopt;
  }
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
    error = "path '" + std::string(path) + "' has a backslash or NUL; use '/' between parts";
    return std::nullopt;
  }
  std::string normal;
  // Takes one part per turn and drops empty and "." parts, so "a//./b/" becomes "a/b".
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      error = "path leads outside the bundle ('..')";
      return std::nullopt;
    }
    if (!normal.empty()) normal += '/';
    normal += part;
  }
  if (normal.empty()) {
    error = "path names no file";
    return std::nullopt;
  }
  return normal;
}

std::optional<std::filesystem::path> Bundle::Resolve(std::string_view path, std::string& error) const {
  const std::optional<std::string> normal = Normalize(path, error);
  if (!normal) return std::nullopt;
  std::filesystem::path file = m_root / *normal;
  // A link inside the bundle must not lead out of it either.
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::weakly_canonical(file, ec);
  if (!ec) {
    // With root /g, a real path /g/a.png gives "a.png", while /h/a.png gives "../h/a.png" and is
    // refused. Comparing the whole first part lets a file named "..a" through.
    const std::filesystem::path inside = real.lexically_relative(m_canonicalRoot);
    if (inside.empty() || *inside.begin() == "..") {
      error = "path '" + *normal + "' leads outside the bundle through a link";
      return std::nullopt;
    }
  }
  // The path is returned with its links unfollowed, and the file need not exist.
  return file;
}

std::filesystem::path Bundle::FindRoot(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  if (ec) absolute = file;
  const std::filesystem::path own = absolute.parent_path();
  for (std::filesystem::path folder = own; !folder.empty(); folder = folder.parent_path()) {
    if (std::filesystem::is_regular_file(folder / kManifestName, ec)) return folder;
    // The filesystem root is its own parent, so without this the loop would never end.
    if (folder == folder.parent_path()) break;
  }
  return own;
}

std::shared_ptr<const Asset> Bundle::Cached(const std::string& key) const {
  const auto found = m_assets.find(key);
  return found == m_assets.end() ? nullptr : found->second;
}

// The pointer leads into the map: it stays good when other keys are added, but not after
// ClearCache.
const std::string* Bundle::CachedFailure(const std::string& key) const {
  const auto found = m_failures.find(key);
  return found == m_failures.end() ? nullptr : &found->second;
}

void Bundle::Store(const std::string& key, std::shared_ptr<const Asset> asset) { m_assets[key] = std::move(asset); }

void Bundle::StoreFailure(const std::string& key, std::string message) { m_failures[key] = std::move(message); }

// After a false result the caller must not call EndLoading, since the mark belongs to the load
// already under way.
bool Bundle::BeginLoading(const std::string& key) { return m_loading.insert(key).second; }

void Bundle::EndLoading(const std::string& key) { m_loading.erase(key); }

std::vector<std::shared_ptr<const Asset>> Bundle::CachedAssets() const {
  std::vector<std::shared_ptr<const Asset>> assets;
  assets.reserve(m_assets.size());
  for (const auto& entry : m_assets) assets.push_back(entry.second);
  return assets;
}

// Failures go too, so a key that failed can be tried again. Marks of loads in progress stay.
void Bundle::ClearCache() {
  m_assets.clear();
  m_failures.clear();
}

}  // namespace engine
