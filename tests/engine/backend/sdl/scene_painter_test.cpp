/*
 * Checks what a painter puts on the screen by reading single pixels back. A canvas holds an
 * in-memory surface with a software renderer on top, so no window is needed. Each test fills a
 * draw list or a small world, hands it to a painter built on that canvas's renderer, and compares
 * pixels with colours worked out by hand. Rows count down from the top in the list and on the
 * surface, while the world's y points up.
 */
#include "engine/backend/sdl/scene_painter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/sprite.h"
#include "engine/content/texture.h"
#include "engine/core/log_stream.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/skeleton_animation.h"
#include "tests/engine/core/probe.h"

namespace engine::sdl {
namespace {

using Rgb = std::array<int, 3>;

/// A 64 x 32 surface drawn by SDL's software renderer.
struct Canvas64x32 {
  // Must stay declared above the renderer: members are initialised in declaration order, and the
  // renderer is created from this surface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  LogStream log;

  // The renderer goes first because it draws into the surface.
  ~Canvas64x32() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // Rows are found by pitch, the bytes from one row to the next, which may exceed 64 * 4. RGBA32
  // keeps red, green, blue and alpha in that byte order on every platform; alpha is dropped here.
  Rgb At(int x, int y) const {
    const auto* pixel = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return {pixel[0], pixel[1], pixel[2]};
  }
};

// With y pointing down, the order is bottom-left, top-left, top-right, bottom-right. Arrays of
// corner colours must follow the same order.
void Box(float x0, float y0, float x1, float y1, Vec2 corners[4]) {
  corners[0] = {x0, y1};
  corners[1] = {x0, y0};
  corners[2] = {x1, y0};
  corners[3] = {x1, y1};
}

TEST(ScenePainter, RasterisesFillsQuadsAndClipsInListOrder) {
  Canvas64x32 canvas;
  ASSERT_TRUE(canvas.renderer) << SDL_GetError();
  DrawList list;
  list.Reset(64, 32);
  list.AddFill({0, 0, 64, 32}, {0, 0, 1, 1});
  list.AddFill({0, 0, 32, 32}, {1, 0, 0, 0.5f});  // a fill replaces, whatever its alpha
  Vec2 corners[4];
  Box(0, 0, 64, 16, corners);
  // A clip holds for the commands added after it, so this quad shows at x = 20 but not at x = 4 or
  // x = 60.
  list.SetClip({16, 0, 32, 32});
  list.AddQuad(corners, nullptr, {}, {0, 1, 0, 1});
  Box(0, 16, 64, 32, corners);
  // Widened again before the next quad is added; otherwise the half-white band would be missing at
  // x = 4 and x = 60.
  list.SetClip({0, 0, 64, 32});
  list.AddQuad(corners, nullptr, {}, {1, 1, 1, 0.5f});
  // The first two corners are the left edge and the last two the right, so brightness grows with
  // x: the centre of pixel 1 gives 1.5 / 64 * 255, about 6, and pixel 62 gives about 249.
  const Color colors[4] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
  Box(0, 28, 64, 32, corners);
  list.AddColoredQuad(corners, colors);

  ScenePainter painter(canvas.renderer, canvas.log);
  painter.Draw(list);
  struct Row {
    const char* name;
    int x, y;
    Rgb rgb;
  };
  // Half white over red keeps red at 255 and lifts the other channels to 0.5 * 255, about 128.
  const Row rows[] = {
      {"the fill, outside the clip of the quad above it", 4, 4, {255, 0, 0}},
      {"the clipped quad", 20, 4, {0, 255, 0}},
      {"the first fill, right of the clip", 60, 4, {0, 0, 255}},
      {"half white over red", 4, 20, {255, 128, 128}},
      {"half white over blue", 60, 20, {128, 128, 255}},
      {"a line's colours run from black to white", 1, 30, {4, 4, 4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Rgb seen = canvas.At(row.x, row.y);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[static_cast<std::size_t>(i)], row.rgb[static_cast<std::size_t>(i)], 6);
  }
  EXPECT_GT(canvas.At(62, 30)[0], 240);
}

// Four folders up from this source file's folder is the one that holds "tests", so the source tree
// must be there at run time. A failed open is recorded but does not stop the test, and the null
// texture is returned.
std::shared_ptr<Texture> Fixture(const std::string& relative) {
  const auto file = std::filesystem::path(__FILE__).parent_path() / "../../../.." / relative;
  std::string error;
  auto texture = Texture::Open(file.filename().string(), file, error);
  EXPECT_TRUE(texture) << error;
  return texture;
}

// A command that a later opaque one paints over is not drawn, and an opaque picture is copied
// without blending; what shows must be what blending everything in order shows.
TEST(ScenePainter, WhatIsPaintedOverIsLeftOutOnlyWhereItDoesNotShow) {
  // Red, green and white columns, all opaque; and a 3 x 2 picture with one see-through texel.
  const auto swatches = Fixture("tests/apps/fixtures/window_scene/images/swatches.png");
  const auto holed = Fixture("tests/engine/content/fixtures/pixels_3x2.png");
  struct Probe {
    int x, y;
    Rgb rgb;
  };
  struct Row {
    const char* name;
    std::shared_ptr<Texture> texture;
    float x0, y0, x1, y1;
    float alpha;
    std::vector<Probe> probes;
  };
  const Rgb blue{0, 0, 255}, green{0, 255, 0}, white{255, 255, 255};
  // Each probe sits where a wrong shortcut would show. A quad ending at 63.5 does not cover pixel
  // 63 completely, so the blue beneath must survive there. At half alpha, green over blue gives
  // (0, 128, 128), so an opaque picture may not be copied once its tint is see-through.
  const Row rows[] = {
      {"opaque, whole screen", swatches, 0, 0, 64, 32, 1, {{32, 16, green}, {63, 31, white}, {0, 0, {255, 0, 0}}}},
      {"opaque, short of the last column", swatches, 0, 0, 63.5f, 32, 1, {{32, 16, green}, {63, 16, blue}}},
      {"opaque, short of the last row", swatches, 0, 0, 64, 31.5f, 1, {{32, 16, green}, {32, 31, blue}}},
      // Placed at whole pixels cut down from where it lies, the copy leaves the last column out.
      {"opaque, half a pixel in", swatches, 0.5f, 0, 64, 32, 1, {{0, 16, {255, 0, 0}}, {63, 16, blue}}},
      {"a see-through texel", holed, 0, 0, 64, 32, 1, {{32, 24, blue}, {32, 8, green}}},
      {"opaque picture, half see-through tint", swatches, 0, 0, 64, 32, 0.5f, {{32, 16, {0, 128, 128}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Canvas64x32 canvas;
    ASSERT_TRUE(canvas.renderer) << SDL_GetError();
    DrawList list;
    list.Reset(64, 32);
    // No probe expects magenta. If the blue fill above it were left out while still partly
    // visible, its red channel would give that away.
    list.AddFill({0, 0, 64, 32}, {1, 0, 1, 1});
    list.AddFill({0, 0, 64, 32}, {0, 0, 1, 1});
    Vec2 corners[4];
    Box(row.x0, row.y0, row.x1, row.y1, corners);
    list.AddQuad(corners, row.texture, {}, {1, 1, 1, row.alpha});
    ScenePainter painter(canvas.renderer, canvas.log);
    painter.Draw(list);
    for (const Probe& probe : row.probes) {
      const Rgb seen = canvas.At(probe.x, probe.y);
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(seen[static_cast<std::size_t>(i)], probe.rgb[static_cast<std::size_t>(i)], 2) << probe.x << ", " << probe.y;
      }
    }
  }
}

/// One bone, "hand", (1, 0.5) from the root, showing a half-unit red square; "reach" moves it
/// 2 units left over a second.
std::shared_ptr<SkeletonData> RedHand() {
  // The sprite rect counts rows from the bottom, so y = 1 in the two-row picture is the upper row.
  // One texel at 2 pixels a unit makes the half-unit square, with its pivot in the middle.
  const auto file = std::filesystem::path(__FILE__).parent_path() / "../../content/fixtures/pixels_3x2.png";
  std::string error;
  auto texture = Texture::Open("pixels_3x2.png", file, error);
  EXPECT_TRUE(texture) << error;
  // The top-left texel is red.
  auto red = std::make_shared<Sprite>("red", texture, SpriteRect{0, 1, 1, 1}, Vec2{0.5f, 0.5f}, 2.0f);
  auto data = std::make_shared<SkeletonData>();
  data->bones = {{"root", "", 0, 0, 0, 1, 1, 0}, {"hand", "root", 1, 0.5f, 0, 1, 1, 0}};
  data->slots = {{"hand", "hand", "red", {}}};
  data->skins = {{"default", {{"hand", "red", red, 0, 0, 0, 1, 1}}}};
  SkeletonAnimationDef reach;
  reach.name = "reach";
  // The keys are offsets added to the bone's own position: at one second the hand is at 1 - 2 =
  // -1, and y stays at 0.5.
  reach.bones = {{"hand", {}, {{0, 0, 0, 0, CurveInterpolation::Linear}, {1, 0, -2, 0, CurveInterpolation::Linear}}, {}}};
  data->animations = {reach};
  std::vector<std::string> faults;
  // Called once bones, slots, skin and animation are all filled in; a fault in this data would
  // make the pixel checks below meaningless.
  data->Prepare(faults);
  EXPECT_TRUE(faults.empty());
  return data;
}

TEST(ScenePainter, ASkeletonDrawsWhereItsBonesAre) {
  Canvas64x32 canvas;
  ASSERT_TRUE(canvas.renderer) << SDL_GetError();
  // 16 pixels a unit: the world from (-2, -1) to (2, 1).
  testing::TestWorld t;
  t.world.SetScreen({64, 32});
  SceneObject& eye = t.world.CreateObject("Camera");
  eye.transform.SetPosition({0, 0, -10});
  Camera& camera = eye.AddComponent<Camera>();
  // Half the view's height in units: 2 units over 32 rows makes 16 pixels a unit. A world point
  // (x, y) lands on pixel (32 + 16x, 16 - 16y).
  camera.orthographicSize = 1;
  camera.backgroundColor = {0, 0, 1, 1};
  SkeletonAnimation& skeleton = t.world.CreateObject("Skeleton").AddComponent<SkeletonAnimation>();
  skeleton.animationName = "reach";
  // Without looping the last pose holds, so stepping beyond the end still leaves the hand at its
  // final key.
  skeleton.loop = false;
  skeleton.SetSkeletonData(RedHand());

  ScenePainter painter(canvas.renderer, canvas.log);
  const auto expectAt = [&](int x, int y, Rgb rgb) {
    const Rgb seen = canvas.At(x, y);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[static_cast<std::size_t>(i)], rgb[static_cast<std::size_t>(i)], 6) << x << ", " << y;
  };
  const Rgb red{255, 0, 0}, blue{0, 0, 255};
  // Painted before the first step, so the hand is still at the animation's first key.
  painter.Paint(t.world);
  // The hand at (1, 0.5) is pixel (48, 8); its square covers 44..52 and 4..12.
  expectAt(48, 8, red);
  expectAt(45, 5, red);
  expectAt(42, 8, blue);
  expectAt(48, 14, blue);
  expectAt(32, 16, blue);  // the root shows nothing

  for (int frame = 0; frame < 90; ++frame) t.world.Step();
  painter.Paint(t.world);
  // Reached 2 units left: (-1, 0.5) is pixel (16, 8).
  expectAt(16, 8, red);
  // The old place must be background again, so a second paint may not leave the earlier picture
  // behind.
  expectAt(48, 8, blue);
}

}  // namespace
}  // namespace engine::sdl
