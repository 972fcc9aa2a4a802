/*
 * Keeps one renderer texture for each engine texture that was asked for, keyed by its address. Get
 * makes the copy on first use and reports its size to the budget, and EndFrame, called after the
 * drawing, removes copies whose source is gone or which the budget names. The entries hold weak
 * references, so the cache does not keep an engine texture alive.
 */
#include "engine/backend/sdl/texture_cache.h"

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/content/texture.h"
#include "engine/core/log_stream.h"

namespace engine::sdl {

// Must run while the renderer still exists, since destroying an SDL renderer frees its textures
// too.
TextureCache::~TextureCache() {
  for (auto& [key, entry] : m_entries) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
}

// Leaves the budget alone, so a caller that drops a copy by its own choice also calls Forget.
void TextureCache::Release(const Texture* key) {
  const auto found = m_entries.find(key);
  if (found == m_entries.end()) return;
  if (found->second.texture) SDL_DestroyTexture(found->second.texture);
  m_entries.erase(found);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Texture>& texture, bool* opaque) {
  if (!texture) return nullptr;
  auto found = m_entries.find(texture.get());
  // A new texture may sit at the address of one that is gone.
  if (found != m_entries.end() && found->second.source.lock() != texture) {
    Release(texture.get());
    m_budget.Forget(texture.get());
    found = m_entries.end();
  }
  if (found == m_entries.end()) {
    Entry entry;
    entry.source = texture;
    std::string error;
    const std::vector<std::uint8_t> pixels = texture->ReadPixels(error);
    if (!error.empty()) {
      m_log.Error("window: " + texture->Path() + ": " + error);
    } else {
      entry.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->Width(),
                                        texture->Height());
      if (entry.texture) {
        SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), texture->Width() * 4);
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.bytes = pixels.size();
        entry.opaque = true;
        // Alpha is the fourth byte of each texel; the scan stops at the first one below 255.
        for (std::size_t alpha = 3; alpha < pixels.size() && entry.opaque; alpha += 4) entry.opaque = pixels[alpha] == 255;
        ++m_made;
      } else {
        m_log.Error(std::string("window: cannot make a texture of ") + texture->Path() + ": " + SDL_GetError());
      }
    }
    // Failures are stored too, with a null texture and 0 bytes, so they are not decoded and logged
    // again on each draw.
    found = m_entries.emplace(texture.get(), entry).first;
  }
  m_budget.Use(texture.get(), found->second.bytes);
  if (opaque) *opaque = found->second.opaque;
  return found->second.texture;
}

void TextureCache::EndFrame() {
  // Copies of textures that are gone go first, so the budget counts only what may be drawn again.
  std::vector<const Texture*> gone;
  // Keys are gathered first because Release erases from the map being walked.
  for (const auto& [key, entry] : m_entries) {
    if (entry.source.expired()) gone.push_back(key);
  }
  for (const Texture* key : gone) {
    Release(key);
    m_budget.Forget(key);
  }
  for (const void* key : m_budget.EndFrame()) Release(static_cast<const Texture*>(key));
}

}  // namespace engine::sdl
