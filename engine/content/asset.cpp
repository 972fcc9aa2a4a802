/*
 * Gives each asset kind its display name and holds the out-of-line parts of the asset base, among
 * them the friend setter that fills in a path after construction.
 */
#include "engine/content/asset.h"

namespace engine {

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Texture: return "texture";
    case AssetKind::Sprite: return "sprite";
    case AssetKind::AudioClip: return "audio clip";
    case AssetKind::TextAsset: return "text asset";
    case AssetKind::Font: return "font";
    case AssetKind::DataAsset: return "data asset";
    case AssetKind::ObjectTemplate: return "object template";
  }
  // Reached only by a value outside the enum.
  return "asset";
}

Asset::~Asset() = default;

void detail::SetAssetPath(Asset& asset, std::string path) { asset.m_path = std::move(path); }

}  // namespace engine
