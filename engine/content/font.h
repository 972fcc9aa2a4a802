#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/asset.h"

namespace engine {

/// A font file of a bundle (TrueType, OpenType or a collection). Only its format is checked when
/// it loads; the text renderer reads the file.
class Font final : public Asset {
 public:
  /// Checks the file's signature; null with `error` set when it is missing or not a font.
  static std::shared_ptr<Font> Open(std::string path, const std::filesystem::path& file, std::string& error);

  Font(std::string path, std::filesystem::path file, std::string format);
  AssetKind Kind() const override { return AssetKind::Font; }

  const std::filesystem::path& File() const { return m_file; }
  /// "TrueType", "OpenType" or "font collection".
  const std::string& Format() const { return m_format; }

 private:
  std::filesystem::path m_file;
  std::string m_format;
};

}  // namespace engine
