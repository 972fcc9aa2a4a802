/*
 * Follows a texture cache through a few frames and checks which decoded copies it makes, keeps and
 * drops. Get makes a copy on first use, and EndFrame is where copies are let go, so each simulated
 * frame ends with it. MadeCount only grows, while Count is what is held now.
 */
#include "engine/backend/sdl/texture_cache.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/texture.h"
#include "engine/core/log_stream.h"

namespace engine::sdl {
namespace {

// A 3 x 2 picture: 24 bytes a copy.
std::shared_ptr<const Texture> Picture() {
  const auto file = std::filesystem::path(__FILE__).parent_path() / "../../content/fixtures/pixels_3x2.png";
  std::string error;
  auto texture = Texture::Open("pixels_3x2.png", file, error);
  EXPECT_TRUE(texture) << error;
  return texture;
}

TEST(TextureCache, DecodesWhatIsDrawnAndLetsGoOfWhatIsNotBeyondTheBudget) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer) << SDL_GetError();
  LogStream log;
  {
    // The inner scope destroys the cache and its copies before their renderer. The 48 bytes hold
    // two 24-byte copies.
    TextureCache cache(renderer, log, TextureBudget(48, 100));
    std::vector<std::shared_ptr<const Texture>> pictures = {Picture(), Picture(), Picture()};
    const auto frame = [&](std::vector<int> drawn) {
      for (int i : drawn) EXPECT_TRUE(cache.Get(pictures[static_cast<std::size_t>(i)]));
      cache.EndFrame();
    };
    EXPECT_EQ(cache.MadeCount(), 0u) << "nothing is decoded before it is drawn";
    frame({0, 1});
    frame({0, 1});
    EXPECT_EQ(cache.MadeCount(), 2u) << "a copy is made once";
    frame({2});
    EXPECT_EQ(cache.Count(), 2u) << "over the budget, one copy not drawn went";
    // Three copies take 72 bytes, yet all stay because this frame drew them. One had been dropped,
    // so the total made goes from 3 to 4.
    frame({0, 1, 2});
    EXPECT_EQ(cache.MadeCount(), 4u) << "what went is decoded again when drawn";
    EXPECT_EQ(cache.Count(), 3u) << "what a frame draws stays";
    // This is the last owner, so the cache itself must not keep a texture alive.
    pictures[2].reset();
    frame({});
    EXPECT_EQ(cache.Count(), 2u) << "the copy of a texture that is gone goes; the others fit the budget";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine::sdl
