#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/texture_budget.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class LogStream;
class Texture;
}  // namespace engine

namespace engine::sdl {

/// The renderer's copies of the engine's textures, decoded from their files when a frame first
/// draws them (the engine's texture keeps no pixels for them) and let go when the engine's
/// texture is gone or as the `TextureBudget` says: not drawn for a while, or not drawn this frame
/// while the copies are over the budget. A texture that does not decode is logged once and drawn
/// as nothing.
class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, LogStream& log, TextureBudget budget = TextureBudget())
      : m_renderer(renderer), m_log(log), m_budget(budget) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  /// The renderer's texture for `texture`; null when it does not decode. `opaque` (when given)
  /// tells whether every texel is fully opaque.
  SDL_Texture* Get(const std::shared_ptr<const Texture>& texture, bool* opaque = nullptr);
  /// Ends a drawn frame: lets go of what the budget names and of copies of textures that are gone.
  void EndFrame();
  /// Copies held, and how many were made since the cache was (for tests).
  std::size_t Count() const { return m_entries.size(); }
  std::uint64_t MadeCount() const { return m_made; }

 private:
  struct Entry {
    std::weak_ptr<const Texture> source;
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    bool opaque = false;
  };
  void Release(const Texture* key);

  SDL_Renderer* m_renderer;
  LogStream& m_log;
  TextureBudget m_budget;
  std::unordered_map<const Texture*, Entry> m_entries;
  std::uint64_t m_made = 0;
};

}  // namespace engine::sdl
