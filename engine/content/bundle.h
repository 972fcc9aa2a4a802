#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Asset;

/// A folder of content: scene files, object templates, data assets, pictures, sounds, texts and
/// fonts, named by paths relative to the folder ("images/apple.png", '/' between parts). Keeps the
/// assets loaded from it so that every scene and object loaded from the bundle shares them. A
/// content path never leads outside the folder. Main thread only.
class Bundle {
 public:
  /// The file marking a bundle's root folder (optional).
  static constexpr const char* kManifestName = "bundle.json";

  explicit Bundle(std::filesystem::path root);
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;
  ~Bundle();

  const std::filesystem::path& Root() const { return m_root; }

  /// The normal form of a content path ("./images//a.png" is "images/a.png"); nullopt with
  /// `error` set for an empty path, an absolute one, one with a backslash, a NUL or a ".." part.
  static std::optional<std::string> Normalize(std::string_view path, std::string& error);
  /// The file a content path names; nullopt with `error` set when `Normalize` refuses the path or
  /// the file lies outside the folder once links are followed.
  std::optional<std::filesystem::path> Resolve(std::string_view path, std::string& error) const;

  /// The nearest folder, from `file`'s own folder upwards, that holds a bundle.json; `file`'s own
  /// folder when none does.
  static std::filesystem::path FindRoot(const std::filesystem::path& file);

  // The asset cache, keyed by kind and normal path (the loader makes the keys).
  std::shared_ptr<const Asset> Cached(const std::string& key) const;
  /// The message of an earlier failed load of this key, or null.
  const std::string* CachedFailure(const std::string& key) const;
  void Store(const std::string& key, std::shared_ptr<const Asset> asset);
  void StoreFailure(const std::string& key, std::string message);
  /// Marks a key as being loaded; false when it already is (the asset refers to itself).
  bool BeginLoading(const std::string& key);
  void EndLoading(const std::string& key);
  /// Every asset loaded so far, in no particular order.
  std::vector<std::shared_ptr<const Asset>> CachedAssets() const;
  /// Forgets every loaded asset (those still referred to stay alive with their holders).
  void ClearCache();

 private:
  std::filesystem::path m_root;
  std::filesystem::path m_canonicalRoot;
  std::unordered_map<std::string, std::shared_ptr<const Asset>> m_assets;
  std::unordered_map<std::string, std::string> m_failures;
  std::unordered_set<std::string> m_loading;
};

}  // namespace engine
