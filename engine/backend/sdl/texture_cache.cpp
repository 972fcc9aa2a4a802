#include "engine/backend/sdl/texture_cache.h"

#include <SDL2/SDL.h>

#include "engine/content/asset.h"
#include "engine/content/texture.h"
#include "engine/core/log_stream.h"

namespace engine::sdl {

namespace {
constexpr std::uint64_t kIdleFrames = 600;
}

TextureCache::~TextureCache() {
  for (auto& [key, entry] : m_entries) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Texture>& texture) {
  if (!texture) return nullptr;
  auto found = m_entries.find(texture.get());
  // A new texture may sit at the address of one that is gone.
  if (found != m_entries.end() && found->second.source.lock() != texture) {
    if (found->second.texture) SDL_DestroyTexture(found->second.texture);
    m_entries.erase(found);
    found = m_entries.end();
  }
  if (found == m_entries.end()) {
    Entry entry;
    entry.source = texture;
    try {
      const auto& pixels = texture->Pixels();
      entry.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->Width(),
                                        texture->Height());
      if (entry.texture) {
        SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), texture->Width() * 4);
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      } else {
        m_log.Error(std::string("window: cannot make a texture of ") + texture->Path() + ": " + SDL_GetError());
      }
    } catch (const AssetError& e) {
      m_log.Error(std::string("window: ") + e.what());
    }
    found = m_entries.emplace(texture.get(), entry).first;
  }
  found->second.lastUsed = m_frame;
  return found->second.texture;
}

void TextureCache::EndFrame() {
  ++m_frame;
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    const bool idle = m_frame - it->second.lastUsed > kIdleFrames;
    if (idle || it->second.source.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl
