#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/asset.h"

namespace engine {

/// A text file of a bundle, read whole when it loads.
class TextAsset final : public Asset {
 public:
  /// Reads the file; null with `error` set when it is missing, larger than 64 MiB or not UTF-8.
  /// A leading byte-order mark is dropped.
  static std::shared_ptr<TextAsset> Open(std::string path, const std::filesystem::path& file, std::string& error);

  TextAsset(std::string path, std::string text);
  AssetKind Kind() const override { return AssetKind::TextAsset; }

  /// The whole text, UTF-8.
  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
};

}  // namespace engine
