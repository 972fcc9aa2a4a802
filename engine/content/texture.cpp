/*
 * Opens PNG pictures through libpng's simplified API and hands out their pixels as RGBA bytes.
 * Open reads only the header, so the pixels of a file are not decoded until asked for. ReadPixels
 * gives the caller a vector of its own, whereas Decode and Pixels fill and share one copy guarded
 * by m_decodeMutex. FromPixels makes a texture without a file, whose given pixels serve as that
 * copy.
 */
#include "engine/content/texture.h"

#include <png.h>

#include <cstring>

namespace engine {

namespace {

constexpr std::uint32_t kMaxSide = 8192;  // 256 MiB of RGBA at most, whatever the file claims

// Reads only the header; leaves `image` to be freed by the caller.
bool BeginRead(png_image& image, const std::filesystem::path& file, std::string& error) {
  // Zeroing lets callers run png_image_free after a failure at any stage, and libpng needs the
  // version set before it reads.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
    error = image.message[0] != '\0' ? std::string("not a readable PNG image (") + image.message + ")"
                                     : std::string("not a readable PNG image");
    return false;
  }
  // The limit also keeps later int casts and sizes in range: 8192 x 8192 x 4 is 268435456 bytes.
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    error = "PNG image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
            " pixels is outside 1..8192 a side";
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<Texture> Texture::Open(std::string path, const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "file not found";
    return nullptr;
  }
  png_image image;
  const bool ok = BeginRead(image, file, error);
  const int width = static_cast<int>(image.width);
  const int height = static_cast<int>(image.height);
  png_image_free(&image);
  if (!ok) return nullptr;
  return std::make_shared<Texture>(std::move(path), file, width, height);
}

Texture::Texture(std::string path, std::filesystem::path file, int width, int height)
    : Asset(std::move(path)), m_file(std::move(file)), m_width(width), m_height(height) {}

std::shared_ptr<Texture> Texture::FromPixels(std::string path, int width, int height, std::vector<std::uint8_t> rgba) {
  // The sides are checked first, so no negative value reaches the casts. A 2x3 picture must have
  // exactly 24 bytes.
  if (width <= 0 || height <= 0 || width > static_cast<int>(kMaxSide) || height > static_cast<int>(kMaxSide) ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    throw AssetError(path + ": " + std::to_string(rgba.size()) + " bytes are no RGBA picture of " + std::to_string(width) +
                     "x" + std::to_string(height) + " pixels");
  }
  auto texture = std::make_shared<Texture>(std::move(path), std::filesystem::path{}, width, height);
  // Marks the copy as present, so that Decode does not try to read the empty file path.
  texture->m_decoded = true;
  texture->m_pixels = std::move(rgba);
  return texture;
}

std::vector<std::uint8_t> Texture::ReadPixels(std::string& error) const {
  std::vector<std::uint8_t> pixels;
  error.clear();
  // Decode calls this with the mutex already held, so a texture with a file must not lock it here.
  if (m_file.empty()) {
    std::lock_guard lock(m_decodeMutex);
    if (m_decoded && m_decodeError.empty()) return m_pixels;
  }
  png_image image;
  if (BeginRead(image, m_file, error)) {
    // The file is opened again and may have been replaced. Callers pair the pixels with the stored
    // width and height, so another size is refused.
    if (static_cast<int>(image.width) != m_width || static_cast<int>(image.height) != m_height) {
      error = "PNG image changed size since it was loaded";
    } else {
      // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format.
      image.format = PNG_FORMAT_RGBA;
      pixels.resize(PNG_IMAGE_SIZE(image));
      if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        error = std::string("PNG image does not decode (") + image.message + ")";
        pixels.clear();
      }
    }
  }
  png_image_free(&image);
  return pixels;
}

bool Texture::Decode(std::string& error) const {
  std::lock_guard lock(m_decodeMutex);
  if (!m_decoded) {
    // Set whether or not reading succeeds, so a picture that fails reports the kept message and is
    // not read again.
    m_decoded = true;
    m_pixels = ReadPixels(m_decodeError);
  }
  error = m_decodeError;
  return m_decodeError.empty();
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
  std::string error;
  if (!Decode(error)) throw AssetError(Path() + ": " + error);
  return m_pixels;
}

}  // namespace engine
