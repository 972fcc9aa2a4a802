#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/content/asset.h"

namespace engine {

/// A PNG picture of a bundle. Its size is read from the header when it loads; its pixels are
/// decoded only when something first asks for them.
class Texture final : public Asset {
 public:
  /// Reads the PNG header of `file`; null with `error` set when it is missing, not a PNG or too
  /// large (more than 8192 pixels a side).
  static std::shared_ptr<Texture> Open(std::string path, const std::filesystem::path& file, std::string& error);

  /// A picture made at run time (a web page's snapshot): RGBA, 8 bits a channel, rows from the
  /// top, `width` x `height` pixels; it has no file. Throws `AssetError` when the sizes disagree.
  static std::shared_ptr<Texture> FromPixels(std::string path, int width, int height, std::vector<std::uint8_t> rgba);

  Texture(std::string path, std::filesystem::path file, int width, int height);
  AssetKind Kind() const override { return AssetKind::Texture; }

  /// Size in pixels.
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  const std::filesystem::path& File() const { return m_file; }

  /// RGBA, 8 bits a channel, rows from the top; decoded on the first call, safe from any thread.
  /// Throws `AssetError` naming the file when it does not decode.
  const std::vector<std::uint8_t>& Pixels() const;
  /// Decodes now; false with `error` set when the file does not decode.
  bool Decode(std::string& error) const;
  /// Decodes the file again into pixels the caller owns (as for `Pixels`), keeping nothing, so a
  /// drawing backend that holds its own copy does not hold the decoded pixels twice; empty with
  /// `error` set when the file does not decode. Safe from any thread.
  std::vector<std::uint8_t> ReadPixels(std::string& error) const;

 private:
  std::filesystem::path m_file;
  int m_width;
  int m_height;
  mutable std::mutex m_decodeMutex;
  mutable bool m_decoded = false;
  mutable std::vector<std::uint8_t> m_pixels;
  mutable std::string m_decodeError;
};

}  // namespace engine
