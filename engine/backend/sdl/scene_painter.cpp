#include "engine/backend/sdl/scene_painter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/backend/sdl/canvas_painter.h"
#include "engine/backend/sdl/paint_context.h"
#include "engine/backend/sdl/quad_drawing.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"

namespace engine::sdl {

namespace {

/// One thing a camera draws, with its place in the drawing order.
struct Item {
  int layer = 0;
  int order = 0;
  float distance = 0;
  std::size_t sequence = 0;
  std::function<void()> paint;
};

void PaintSprite(const SpriteRenderer& renderer, const View& view, PaintContext& context) {
  const Sprite& sprite = *renderer.sprite;
  SDL_Texture* texture = context.textures.Get(sprite.TexturePtr());
  if (!texture || !(sprite.PixelsPerUnit() > 0)) return;
  const SpriteRect s = sprite.Rect();
  const auto tw = static_cast<float>(sprite.GetTexture().Width());
  const auto th = static_cast<float>(sprite.GetTexture().Height());
  const TextureArea area{s.x / tw, 1 - (s.y + s.height) / th, (s.x + s.width) / tw, 1 - s.y / th};
  const Vec2 size = sprite.Size();
  // A flip mirrors the corners rather than the texture coordinates, which SDL's software
  // renderer maps unevenly when they run backwards.
  float left = -sprite.Pivot().x * size.x, right = left + size.x;
  float bottom = -sprite.Pivot().y * size.y, top = bottom + size.y;
  if (renderer.flipX) std::swap(left, right);
  if (renderer.flipY) std::swap(bottom, top);
  const Transform& t = renderer.Object().transform;
  const Vec2 corners[4] = {view.ToRender(t.TransformPoint({left, bottom, 0})),
                           view.ToRender(t.TransformPoint({left, top, 0})),
                           view.ToRender(t.TransformPoint({right, top, 0})),
                           view.ToRender(t.TransformPoint({right, bottom, 0}))};
  DrawQuad(context.renderer, texture, corners, area, renderer.color);
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void PaintLine(const LineRenderer& line, const View& view, PaintContext& context) {
  const int count = line.PositionCount();
  if (count < 2) return;
  const Transform& t = line.Object().transform;
  const auto point = [&](int i) { return line.useWorldSpace ? line.positions[static_cast<std::size_t>(i)] : t.TransformPoint(line.positions[static_cast<std::size_t>(i)]); };
  for (int i = 0; i + 1 < count; ++i) {
    const float f0 = static_cast<float>(i) / static_cast<float>(count - 1);
    const float f1 = static_cast<float>(i + 1) / static_cast<float>(count - 1);
    const Vec3 a = point(i), b = point(i + 1);
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    if (!(length > 0)) continue;
    const Vec3 normal{-(b.y - a.y) / length, (b.x - a.x) / length, 0};
    const float w0 = (line.startWidth + (line.endWidth - line.startWidth) * f0) / 2;
    const float w1 = (line.startWidth + (line.endWidth - line.startWidth) * f1) / 2;
    const Vec2 corners[4] = {view.ToRender(a - normal * w0), view.ToRender(a + normal * w0),
                             view.ToRender(b + normal * w1), view.ToRender(b - normal * w1)};
    const Color c0 = Mix(line.startColor, line.endColor, f0), c1 = Mix(line.startColor, line.endColor, f1);
    const Color colors[4] = {c0, c0, c1, c1};
    DrawColoredQuad(context.renderer, corners, colors);
  }
}

// Each particle is a small square where it has flown to, fading out over its life.
void PaintParticles(const ParticleSystem& particles, const View& view, PaintContext& context) {
  const Vec3 centre = particles.Object().transform.Position();
  const float half = std::max(particles.startSize, 0.0f) / 2;
  const float lifetime = particles.startLifetime > 0 ? particles.startLifetime : 1;
  for (const ParticleSystem::Particle& particle : particles.Particles()) {
    const Vec2 offset = particle.Offset(particles.startSpeed);
    const Vec3 at = centre + Vec3{offset.x, offset.y, 0};
    const Vec2 corners[4] = {view.ToRender(at + Vec3{-half, -half, 0}), view.ToRender(at + Vec3{-half, half, 0}),
                             view.ToRender(at + Vec3{half, half, 0}), view.ToRender(at + Vec3{half, -half, 0})};
    Color color = particles.startColor;
    color.a *= std::clamp(1 - particle.age / lifetime, 0.0f, 1.0f);
    DrawQuad(context.renderer, nullptr, corners, {}, color);
  }
}

SDL_Rect RenderRect(const PixelRect& viewport, Extent screen) {
  const int x0 = static_cast<int>(std::lround(viewport.x));
  const int x1 = static_cast<int>(std::lround(viewport.x + viewport.width));
  const int top = static_cast<int>(std::lround(static_cast<float>(screen.height) - (viewport.y + viewport.height)));
  const int bottom = static_cast<int>(std::lround(static_cast<float>(screen.height) - viewport.y));
  return {x0, top, x1 - x0, bottom - top};
}

Uint8 Channel(float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::vector<Item> ItemsSeenBy(World& world, const Camera& camera, const View& view, PaintContext& context) {
  std::vector<Item> items;
  const auto distance = [&](const SceneObject& object) { return camera.WorldToScreenPoint(object.transform.Position()).z; };
  const auto visible = [&](const SceneObject& object, float d) {
    return camera.SeesLayer(object.layer) && d >= camera.nearClipPlane && d <= camera.farClipPlane;
  };
  const auto add = [&](int layer, int order, float d, std::function<void()> paint) {
    items.push_back({layer, order, d, items.size(), std::move(paint)});
  };
  for (const Ref<SpriteRenderer>& ref : world.FindComponents<SpriteRenderer>()) {
    const SpriteRenderer& sprite = *ref;
    const float d = distance(sprite.Object());
    if (!sprite.IsLive() || !sprite.sprite || !visible(sprite.Object(), d)) continue;
    add(sprite.sortingLayer, sprite.sortingOrder, d, [&sprite, &view, &context] { PaintSprite(sprite, view, context); });
  }
  for (const Ref<LineRenderer>& ref : world.FindComponents<LineRenderer>()) {
    const LineRenderer& line = *ref;
    const float d = distance(line.Object());
    if (!line.IsLive() || !visible(line.Object(), d)) continue;
    add(0, line.sortingOrder, d, [&line, &view, &context] { PaintLine(line, view, context); });
  }
  for (const Ref<ParticleSystem>& ref : world.FindComponents<ParticleSystem>()) {
    const ParticleSystem& particles = *ref;
    const float d = distance(particles.Object());
    if (!particles.IsLive() || particles.ParticleCount() == 0 || !visible(particles.Object(), d)) continue;
    add(0, 0, d, [&particles, &view, &context] { PaintParticles(particles, view, context); });
  }
  for (const Ref<Canvas>& ref : world.FindComponents<Canvas>()) {
    const Canvas& canvas = *ref;
    if (!canvas.IsLive() || !canvas.IsRootCanvas()) continue;
    const float d = distance(canvas.Object());
    const bool throughThis = canvas.renderMode == CanvasRenderMode::ScreenSpaceCamera && canvas.EventCamera() == &camera;
    const bool inWorld = canvas.renderMode == CanvasRenderMode::WorldSpace && visible(canvas.Object(), d);
    if (!throughThis && !inWorld) continue;
    add(0, canvas.sortingOrder, d, [&canvas, &view, &context] { PaintCanvas(canvas, view, context); });
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.sequence < b.sequence;
  });
  return items;
}

}  // namespace

ScenePainter::ScenePainter(SDL_Renderer* renderer, LogStream& log)
    : m_renderer(renderer), m_textures(renderer, log), m_fonts(renderer, log) {}

void ScenePainter::Paint(World& world) {
  const ScreenSize size = world.Screen();
  PaintContext context{m_renderer, m_textures, m_fonts, {size.width, size.height}};
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_renderer);

  for (const Ref<Camera>& ref : Camera::AllActive(world)) {
    const Camera& camera = *ref;
    const SDL_Rect viewport = RenderRect(camera.PixelViewport(), context.screen);
    if (viewport.w <= 0 || viewport.h <= 0) continue;
    SDL_RenderSetClipRect(m_renderer, &viewport);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
      const Color c = camera.backgroundColor;
      SDL_SetRenderDrawColor(m_renderer, Channel(c.r), Channel(c.g), Channel(c.b), 255);
      SDL_RenderFillRect(m_renderer, &viewport);
    }
    const View view{&camera, context.screen};
    for (const Item& item : ItemsSeenBy(world, camera, view, context)) item.paint();
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);

  std::vector<const Canvas*> overlays;
  for (const Ref<Canvas>& ref : world.FindComponents<Canvas>()) {
    const Canvas& canvas = *ref;
    if (canvas.IsLive() && canvas.IsRootCanvas() && canvas.renderMode != CanvasRenderMode::WorldSpace &&
        !canvas.EventCamera()) {
      overlays.push_back(&canvas);
    }
  }
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortKey() < b->SortKey(); });
  const View screenView{nullptr, context.screen};
  for (const Canvas* canvas : overlays) PaintCanvas(*canvas, screenView, context);

  m_textures.EndFrame();
  m_fonts.EndFrame();
}

}  // namespace engine::sdl
