#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// What an asset holds; each kind is one class.
enum class AssetKind { Texture, Sprite, AudioClip, TextAsset, Font, DataAsset, ObjectTemplate };

/// "texture", "sprite", "audio clip", "text asset", "font", "data asset", "object template".
const char* AssetKindName(AssetKind kind);

/// An asset file exists but cannot be used (a PNG that does not decode, for one).
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Asset;

namespace detail {
/// Sets where a data asset came from; the loader calls this after making it.
void SetAssetPath(Asset& asset, std::string path);
}  // namespace detail

/// Something a scene refers to by its path in the bundle: a picture, a sound, a text, a font, a
/// data asset or an object template. Assets are loaded once per bundle and shared, read-only,
/// through `std::shared_ptr<const T>`.
class Asset {
 public:
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;
  virtual ~Asset();

  /// Where the asset came from, relative to its bundle ("images/apple.png"); "#Name" for an object
  /// template kept inside a scene file.
  const std::string& Path() const { return m_path; }
  virtual AssetKind Kind() const = 0;

 protected:
  Asset() = default;
  explicit Asset(std::string path) : m_path(std::move(path)) {}

 private:
  friend void detail::SetAssetPath(Asset& asset, std::string path);
  std::string m_path;
};

}  // namespace engine
