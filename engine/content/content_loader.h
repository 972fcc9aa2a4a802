#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/sprite.h"
#include "engine/core/math_types.h"
#include "engine/core/scene.h"

namespace engine {

class Bundle;
class ComponentRegistry;
class ContentIssues;
class ContentFileReader;
class DataAsset;
class JsonDocument;
class ObjectTemplate;

/// The version of the content file format this player reads.
inline constexpr int kContentFormat = 1;

/// How a sprite is cut from its PNG.
struct SpriteSettings {
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
  std::optional<SpriteRect> rect;  // the whole texture when unset
  SpriteBorder border;
};

/// What a scene file holds.
struct SceneContent {
  /// Detached (no hooks have run); hand it to `World::LoadScene`. Null when the file cannot be
  /// read, is not JSON or is not a scene of a format this player reads.
  std::unique_ptr<Scene> scene;
  /// The object templates kept in the file, in file order.
  std::vector<std::shared_ptr<const ObjectTemplate>> templates;
};

/// Builds scenes, object templates and data assets from the content files of a bundle (format:
/// docs/content-format.md). Bad content is never fatal: each fault is reported to `issues` with
/// its file, object path and field, the value keeps its default and loading goes on. A component
/// type that is not registered is reported as the missing-script warning and left out. References
/// are resolved once the whole file is built. Assets are loaded once per bundle and shared. Main
/// thread only (scene objects take handles).
class ContentLoader {
 public:
  /// All three must outlive the loader.
  ContentLoader(const ComponentRegistry& registry, Bundle& bundle, ContentIssues& issues);
  ContentLoader(const ContentLoader&) = delete;
  ContentLoader& operator=(const ContentLoader&) = delete;
  ~ContentLoader();

  /// The scene file at `path` inside the bundle.
  SceneContent LoadScene(std::string_view path);
  /// A scene from text in memory; `path` names it in messages, assets still come from the bundle.
  SceneContent LoadSceneText(std::string_view path, std::string_view text);
  /// An object template file or a data asset file; null (reported) when it cannot be loaded.
  std::shared_ptr<const ObjectTemplate> LoadTemplate(std::string_view path);
  std::shared_ptr<const DataAsset> LoadDataAsset(std::string_view path);

  /// An asset of `kind` at `path` (`sprite` applies to sprites only), from the bundle's cache when
  /// loaded before; null with `error` set ("images/a.png: file not found") when it cannot be.
  /// Faults inside a template or data asset file are reported separately, with that file's name.
  std::shared_ptr<const Asset> LoadAsset(AssetKind kind, std::string_view path, std::string& error,
                                         const SpriteSettings& sprite = {});

  const ComponentRegistry& Registry() const { return m_registry; }
  Bundle& GetBundle() { return m_bundle; }
  ContentIssues& Issues() { return m_issues; }

 private:
  friend class ContentFileReader;

  // Parsed documents are kept for the next file, so that their buffers are reused.
  std::unique_ptr<JsonDocument> TakeDocument();
  void ReturnDocument(std::unique_ptr<JsonDocument> document);
  std::shared_ptr<const Asset> LoadUncached(AssetKind kind, const std::string& path, const SpriteSettings& sprite,
                                            std::string& error);

  const ComponentRegistry& m_registry;
  Bundle& m_bundle;
  ContentIssues& m_issues;
  std::vector<std::unique_ptr<JsonDocument>> m_spareDocuments;
};

}  // namespace engine
