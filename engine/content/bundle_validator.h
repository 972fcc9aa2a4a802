#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/content/content_loader.h"

namespace engine {

class Bundle;
class ComponentRegistry;
class ContentIssues;

/// Checks content the way the player loads it, for `player validate`: every fault goes to the
/// issues. Pictures are decoded as well, so that a PNG that would only fail when drawn is found
/// now, and their pixels are added up: a bundle whose pictures hold more than the pixel limit in
/// all would need more memory to draw than a small device has. Other layers add their own checks
/// of loaded scenes (a template's contract, say).
class BundleValidator {
 public:
  /// Pixels that all pictures of a bundle may hold together: 64 Mi, 256 MiB decoded as RGBA.
  static constexpr std::uint64_t kMaxBundlePixels = std::uint64_t{64} << 20;

  /// Runs on every scene that loads: the scene, its file, the issues to add to.
  using SceneCheck = std::function<void(const SceneContent& scene, std::string_view file, ContentIssues& issues)>;

  /// All three must outlive the validator.
  BundleValidator(const ComponentRegistry& registry, Bundle& bundle, ContentIssues& issues);

  void AddCheck(SceneCheck check) { m_checks.push_back(std::move(check)); }
  /// Replaces kMaxBundlePixels (tests use small bundles).
  void SetPixelLimit(std::uint64_t pixels) { m_pixelLimit = pixels; }

  /// Checks one content file of the bundle: a scene, an object template or a data asset file,
  /// told apart by their root members ("objects", "template", "dataAsset"). A JSON file that is
  /// none of these (a text asset, say) is only checked to be well-formed.
  void CheckFile(std::string_view path);
  /// Checks every .json file in the bundle's folder and below, in path order; the number checked.
  int CheckAll();

 private:
  void DecodeTextures();

  Bundle& m_bundle;
  ContentIssues& m_issues;
  ContentLoader m_loader;
  std::vector<SceneCheck> m_checks;
  std::unordered_set<std::string> m_reportedTextures;
  std::unordered_set<std::string> m_countedTextures;
  std::uint64_t m_pixels = 0;
  std::uint64_t m_pixelLimit = kMaxBundlePixels;
  bool m_reportedPixels = false;
};

}  // namespace engine
