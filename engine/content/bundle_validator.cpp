/*
 * Checks a bundle's JSON files by loading them, with problems gathered in one issue list.
 * CheckFile tells a file's kind from its top-level members, loads it as that kind, runs the added
 * checks on a scene that loaded, then decodes the textures in the bundle's cache. CheckAll does
 * this for the .json files under the root. The pixel total and the sets of textures already
 * handled last as long as the validator, so they add up across files.
 */
#include "engine/content/bundle_validator.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/bundle.h"
#include "engine/content/content_issues.h"
#include "engine/content/json_document.h"
#include "engine/content/texture.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

enum class FileKind { Scene, Template, DataAsset, Other };

// The first match wins: a file with both "objects" and "template" is a scene. An array at the top,
// or an object with none of the three members, is Other and is not reported.
FileKind KindOf(simdjson::dom::element root) {
  if (root.type() != simdjson::dom::element_type::OBJECT) return FileKind::Other;
  const simdjson::dom::object members = Members(root);
  simdjson::dom::element ignored;
  if (members.at_key("objects").get(ignored) == simdjson::SUCCESS) return FileKind::Scene;
  if (members.at_key("template").get(ignored) == simdjson::SUCCESS) return FileKind::Template;
  if (members.at_key("dataAsset").get(ignored) == simdjson::SUCCESS) return FileKind::DataAsset;
  return FileKind::Other;
}

}  // namespace

BundleValidator::BundleValidator(const ComponentRegistry& registry, Bundle& bundle, ContentIssues& issues)
    : m_bundle(bundle), m_issues(issues), m_loader(registry, bundle, issues) {}

void BundleValidator::CheckFile(std::string_view path) {
  std::string error;
  const std::optional<std::string> normal = Bundle::Normalize(path, error);
  const std::optional<std::filesystem::path> file = normal ? m_bundle.Resolve(*normal, error) : std::nullopt;
  JsonDocument document;
  if (!file || !document.Load(*file, error)) {
    // Without a normal form the issue is filed under the path as it was given.
    m_issues.Error(normal.value_or(std::string(path)), {}, {}, error);
    return;
  }
  switch (KindOf(document.Root())) {
    case FileKind::Scene: {
      const SceneContent content = m_loader.LoadScene(*normal);
      if (content.scene) {
        for (const SceneCheck& check : m_checks) check(content, *normal, m_issues);
      }
      break;
    }
    case FileKind::Template: m_loader.LoadTemplate(*normal); break;
    case FileKind::DataAsset: m_loader.LoadDataAsset(*normal); break;
    case FileKind::Other: break;
  }
  DecodeTextures();
}

int BundleValidator::CheckAll() {
  std::vector<std::string> paths;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(m_bundle.Root(), ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json") {
      paths.push_back(it->path().lexically_relative(m_bundle.Root()).generic_string());
    }
  }
  // Directory order is unspecified; sorting gives the files the same order on every run.
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) CheckFile(path);
  // Counts files looked at, including those that failed or were of no known kind.
  return static_cast<int>(paths.size());
}

// Runs after each loaded file over the whole cache, so it meets earlier textures again; the sets
// keep each path from being counted or reported twice.
void BundleValidator::DecodeTextures() {
  for (const std::shared_ptr<const Asset>& asset : m_bundle.CachedAssets()) {
    if (asset->Kind() != AssetKind::Texture) continue;
    const auto& texture = static_cast<const Texture&>(*asset);
    if (m_countedTextures.insert(texture.Path()).second) {
      // Widened before multiplying, as 65536 by 65536 is 4294967296, one more than 32 bits can
      // hold.
      m_pixels += static_cast<std::uint64_t>(texture.Width()) * static_cast<std::uint64_t>(texture.Height());
      // A total equal to the limit passes. The error is given once, under the picture that crossed
      // it.
      if (m_pixels > m_pixelLimit && !m_reportedPixels) {
        m_reportedPixels = true;
        m_issues.Error(texture.Path(), {}, {},
                       "with this picture the bundle's pictures hold " + std::to_string(m_pixels) + " pixels, more than the " +
                           std::to_string(m_pixelLimit) + " a bundle may have");
      }
    }
    std::string error;
    // The path is inserted only after a failed decode, so this set holds just the textures that
    // failed.
    if (!texture.Decode(error) && m_reportedTextures.insert(texture.Path()).second) m_issues.Error(texture.Path(), {}, {}, error);
  }
}

}  // namespace engine
