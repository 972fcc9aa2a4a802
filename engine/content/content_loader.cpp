/*
 * Turns paths inside the bundle into scenes and shared assets. A scene is read anew on each call,
 * while an asset goes through LoadAsset, which normalizes the path, asks the bundle for an earlier
 * result or failure, and only then loads. Scene, template and data asset files are read by a
 * ContentFileReader that is given this loader, so one load can start others before it ends.
 * LoadAsset hands its error text back to the caller; the scene, template and data asset calls
 * report it as an issue.
 */
#include "engine/content/content_loader.h"

#include "engine/content/audio_clip.h"
#include "engine/content/bundle.h"
#include "engine/content/content_file_reader.h"
#include "engine/content/content_issues.h"
#include "engine/content/data_asset.h"
#include "engine/content/font.h"
#include "engine/content/json_document.h"
#include "engine/content/object_template.h"
#include "engine/content/text_asset.h"
#include "engine/content/texture.h"
#include "engine/core/scene.h"
#include "engine/core/text_format.h"

namespace engine {

namespace {

// Makes the part of the cache key that tells apart sprites cut differently from one texture, so
// every setting that changes the sprite must appear in it. A sprite without a rectangle and one
// whose rectangle spells out the whole texture get different keys and are cached separately.
std::string SpriteKey(const SpriteSettings& sprite) {
  std::string key = "?ppu=" + FormatDouble(sprite.pixelsPerUnit) + "&pivot=" + FormatDouble(sprite.pivot.x) + "," +
                    FormatDouble(sprite.pivot.y);
  if (sprite.rect) {
    key += "&rect=" + FormatDouble(sprite.rect->x) + "," + FormatDouble(sprite.rect->y) + "," +
           FormatDouble(sprite.rect->width) + "," + FormatDouble(sprite.rect->height);
  }
  if (!sprite.border.IsEmpty()) {
    key += "&border=" + FormatDouble(sprite.border.left) + "," + FormatDouble(sprite.border.bottom) + "," +
           FormatDouble(sprite.border.right) + "," + FormatDouble(sprite.border.top);
  }
  return key;
}

}  // namespace

ContentLoader::ContentLoader(const ComponentRegistry& registry, Bundle& bundle, ContentIssues& issues)
    : m_registry(registry), m_bundle(bundle), m_issues(issues) {}

ContentLoader::~ContentLoader() = default;

// Ownership moves to the caller, so a file loaded while another is still being read cannot get the
// document in use: it takes another spare one or a new one.
std::unique_ptr<JsonDocument> ContentLoader::TakeDocument() {
  if (m_spareDocuments.empty()) return std::make_unique<JsonDocument>();
  std::unique_ptr<JsonDocument> document = std::move(m_spareDocuments.back());
  m_spareDocuments.pop_back();
  return document;
}

// The document must not be null, since TakeDocument would later hand that null out as a usable
// one.
void ContentLoader::ReturnDocument(std::unique_ptr<JsonDocument> document) {
  m_spareDocuments.push_back(std::move(document));
}

SceneContent ContentLoader::LoadScene(std::string_view path) {
  std::string error;
  const std::optional<std::string> normal = Bundle::Normalize(path, error);
  if (!normal) {
    // There is no normal form to name here, so the issue carries the path as it was asked for.
    m_issues.Error(path, {}, {}, error);
    return {};
  }
  ContentFileReader reader(*this, *normal);
  if (!reader.Open(error)) {
    m_issues.Error(*normal, {}, {}, error);
    return {};
  }
  return reader.ReadScene();
}

SceneContent ContentLoader::LoadSceneText(std::string_view path, std::string_view text) {
  ContentFileReader reader(*this, std::string(path));
  std::string error;
  if (!reader.OpenText(text, error)) {
    m_issues.Error(path, {}, {}, error);
    return {};
  }
  return reader.ReadScene();
}

std::shared_ptr<const ObjectTemplate> ContentLoader::LoadTemplate(std::string_view path) {
  std::string error;
  // The cast is unchecked. It holds because the kind is part of the cache key and LoadUncached
  // picks the class to build by that same kind.
  auto asset = std::static_pointer_cast<const ObjectTemplate>(LoadAsset(AssetKind::ObjectTemplate, path, error));
  // The text from LoadAsset already begins with the path, so filling in the file as well would
  // name it twice.
  if (!asset) m_issues.Error({}, {}, {}, error);
  return asset;
}

std::shared_ptr<const DataAsset> ContentLoader::LoadDataAsset(std::string_view path) {
  std::string error;
  auto asset = std::static_pointer_cast<const DataAsset>(LoadAsset(AssetKind::DataAsset, path, error));
  if (!asset) m_issues.Error({}, {}, {}, error);
  return asset;
}

std::shared_ptr<const Asset> ContentLoader::LoadAsset(AssetKind kind, std::string_view path, std::string& error,
                                                      const SpriteSettings& sprite) {
  std::string reason;
  const std::optional<std::string> normal = Bundle::Normalize(path, reason);
  if (!normal) {
    error = "'" + std::string(path) + "': " + reason;
    return nullptr;
  }
  // With the kind in front, the same PNG asked for as a texture and as a sprite gives two separate
  // entries.
  std::string key = std::string(AssetKindName(kind)) + ":" + *normal;
  if (kind == AssetKind::Sprite) key += SpriteKey(sprite);
  if (std::shared_ptr<const Asset> cached = m_bundle.Cached(key)) return cached;
  // Failures are remembered too: asking again for a broken asset gives the same text without
  // another try at loading it.
  if (const std::string* failure = m_bundle.CachedFailure(key)) {
    error = *failure;
    return nullptr;
  }
  // A template or data asset that, through its own fields, asks for itself again.
  if (!m_bundle.BeginLoading(key)) {
    // Nothing is stored for this failure, because the outer load of the same key is still running
    // and will store its own outcome.
    error = *normal + ": refers to itself (directly or through other assets)";
    return nullptr;
  }
  std::shared_ptr<const Asset> asset = LoadUncached(kind, *normal, sprite, error);
  // The mark set by BeginLoading is lifted on success and failure alike.
  m_bundle.EndLoading(key);
  if (asset) {
    m_bundle.Store(key, asset);
  } else {
    m_bundle.StoreFailure(key, error);
  }
  return asset;
}

// Here `reason` collects the bare cause, and the last step puts the path in front of it to make
// `error`. A null asset at the end is what marks failure, so a case that fails only has to set the
// reason.
std::shared_ptr<const Asset> ContentLoader::LoadUncached(AssetKind kind, const std::string& path,
                                                         const SpriteSettings& sprite, std::string& error) {
  std::string reason;
  std::shared_ptr<const Asset> asset;
  const std::optional<std::filesystem::path> file = m_bundle.Resolve(path, reason);
  if (file) {
    switch (kind) {
      case AssetKind::Texture: asset = Texture::Open(path, *file, reason); break;
      case AssetKind::Sprite: {
        // Going through LoadAsset lets all sprites cut from one file share a single cached
        // texture. The key differs in its kind, so this does not count as the sprite asking for
        // itself.
        auto texture = std::static_pointer_cast<const Texture>(LoadAsset(AssetKind::Texture, path, error));
        // Returns at once because `error` already holds the texture's message with its path; the
        // last step would overwrite it with an empty reason.
        if (!texture) return nullptr;
        const SpriteRect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        const SpriteRect rect = sprite.rect.value_or(whole);
        // Touching the edge is allowed: in a texture 64 wide, x 32 with width 32 fits because 64
        // is not greater than 64, while x 33 does not. Empty rectangles are refused.
        if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.x + rect.width > whole.width ||
            rect.y + rect.height > whole.height) {
          reason = "sprite rectangle does not fit in the " + std::to_string(texture->Width()) + "x" +
                   std::to_string(texture->Height()) + " texture";
        } else if (sprite.border.left + sprite.border.right > rect.width ||
                   sprite.border.bottom + sprite.border.top > rect.height) {
          // Opposite borders may meet but not overlap: left 10 and right 10 pass on a rectangle 20
          // wide, 10 and 11 end up here.
          reason = "sprite border is wider or taller than its " + FormatDouble(rect.width) + "x" +
                   FormatDouble(rect.height) + " rectangle";
        } else {
          asset = std::make_shared<Sprite>(path, std::move(texture), rect, sprite.pivot, sprite.pixelsPerUnit,
                                           sprite.border);
        }
        break;
      }
      case AssetKind::AudioClip: asset = AudioClip::Open(path, *file, reason); break;
      case AssetKind::TextAsset: asset = TextAsset::Open(path, *file, reason); break;
      case AssetKind::Font: asset = Font::Open(path, *file, reason); break;
      case AssetKind::ObjectTemplate:
      case AssetKind::DataAsset: {
        ContentFileReader reader(*this, path);
        // Reading needs a parsed document, so it waits for Open to succeed; otherwise the asset
        // stays null and the reason from Open is used.
        if (reader.Open(reason)) {
          if (kind == AssetKind::ObjectTemplate) {
            asset = reader.ReadTemplate(reason);
          } else {
            asset = reader.ReadDataAsset(reason);
          }
        }
        break;
      }
    }
  }
  if (!asset) error = path + ": " + reason;
  return asset;
}

}  // namespace engine
