#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// One downloadable unit of content: a zip archive or a folder.
struct CatalogBundle {
  std::string name;       // letters, digits, '.', '_', '-'; also its folder name in the cache
  std::string location;   // as written in the catalog; may hold the {BundleRoot} placeholder
  std::uint64_t size = 0; // bytes of the archive, or of all files of a folder bundle
  std::string sha256;     // 64 lower-case hex digits (for a folder: the digest of its file list)
};

/// One key of the catalog and what it needs.
struct CatalogKey {
  nlohmann::json key;                     // any JSON value, compared by JSON equality
  std::string bundle;                     // the bundle that holds the key's content
  std::vector<std::string> dependencies;  // further bundles the key needs, by name
  std::string scene;                      // path of the scene within `bundle`; empty: not a scene
};

/// A parsed and checked content catalog: its keys in catalog order and its bundles. Every name it
/// holds is safe to use as a path component and every scene path stays inside its bundle.
class Catalog {
 public:
  static constexpr int kVersion = 1;

  /// Parses catalog JSON; throws `ContentError` saying what is wrong and where ("$.keys[2].bundle").
  static Catalog Parse(std::string_view text);

  /// A bundle name that can be a folder name: 1 to 100 of [A-Za-z0-9._-], not starting with '.'.
  static bool IsValidBundleName(std::string_view name);
  /// A relative '/'-separated path without empty, "." or ".." parts and without backslashes.
  static bool IsSafeRelativePath(std::string_view path);

  const std::vector<CatalogKey>& Keys() const { return m_keys; }
  const std::vector<CatalogBundle>& Bundles() const { return m_bundles; }
  /// The key's values in catalog order.
  std::vector<nlohmann::json> KeyValues() const;
  /// The entry of `key`, or null when the catalog has no such key.
  const CatalogKey* FindKey(const nlohmann::json& key) const;
  /// The bundle named `name`, or null.
  const CatalogBundle* FindBundle(std::string_view name) const;
  /// Everything `key` needs: its dependencies in listed order, then its own bundle, each once.
  std::vector<const CatalogBundle*> BundlesOf(const CatalogKey& key) const;

 private:
  std::vector<CatalogKey> m_keys;
  std::vector<CatalogBundle> m_bundles;
  std::unordered_map<std::string, std::size_t> m_bundleIndex;  // name -> position in m_bundles
};

}  // namespace engine
