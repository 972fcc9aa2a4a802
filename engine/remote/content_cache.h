#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct CatalogBundle;

/// The cache folder of remote content. Its layout:
///   bundles/<name>/<sha256>/   a complete, verified bundle; it appears by one rename, so a folder
///                              there is always whole and matches the hash in its name
///   catalogs/<id>.json         the last good catalog of one catalog location (id: SHA-256 of it)
///   tmp/                       downloads and unpacking in progress
/// Only checked bundle names and hex digests become path components; nothing else from outside.
class ContentCache {
 public:
  /// Opens (creating) the cache at `root` and removes work left in tmp/ by runs that ended more
  /// than an hour ago. Throws `ContentError` when the folders cannot be made.
  explicit ContentCache(std::filesystem::path root);

  const std::filesystem::path& Root() const { return m_root; }
  /// Where the verified copy of `bundle` lives, whether or not it is there yet.
  std::filesystem::path BundleFolder(const CatalogBundle& bundle) const;
  bool HasBundle(const CatalogBundle& bundle) const;
  /// A fresh, unused path in tmp/ for work in progress.
  std::filesystem::path TempPath(std::string_view stem);
  /// Moves the finished folder `unpacked` into the bundle's place and returns that place. When a
  /// verified copy is there already (another run), that copy stays and `unpacked` is removed.
  std::filesystem::path Commit(const std::filesystem::path& unpacked, const CatalogBundle& bundle);

  /// The text of the last good catalog kept for `identity`, if any.
  std::optional<std::string> LastGoodCatalog(std::string_view identity) const;
  /// Keeps `text` as the last good catalog of `identity`, replacing the previous one in one rename.
  void KeepCatalog(std::string_view identity, std::string_view text);

 private:
  std::filesystem::path CatalogFile(std::string_view identity) const;

  std::filesystem::path m_root;
  std::atomic<unsigned> m_tempCounter{0};
};

}  // namespace engine
