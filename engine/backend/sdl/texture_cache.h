#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class LogStream;
class Texture;
}  // namespace engine

namespace engine::sdl {

/// The renderer's copies of the engine's textures, made from their decoded pixels on first use
/// and let go when the engine's texture is gone or was not drawn for a while. A texture that does
/// not decode is logged once and drawn as nothing.
class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, LogStream& log) : m_renderer(renderer), m_log(log) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  /// The renderer's texture for `texture`; null when it does not decode.
  SDL_Texture* Get(const std::shared_ptr<const Texture>& texture);
  /// Ends a drawn frame: drops what has not been used for a few seconds of frames.
  void EndFrame();

 private:
  struct Entry {
    std::weak_ptr<const Texture> source;
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };

  SDL_Renderer* m_renderer;
  LogStream& m_log;
  std::unordered_map<const Texture*, Entry> m_entries;
  std::uint64_t m_frame = 0;
};

}  // namespace engine::sdl
