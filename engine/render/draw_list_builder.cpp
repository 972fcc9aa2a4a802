/*
 * Builds a frame's draw list from the world. One walk collects the live things that draw; then,
 * for each active camera, they are filtered, sorted into painting order and handed to the routine
 * for their kind, which turns object space into corners in render pixels. Overlay trees come last,
 * outside any camera. The list's clip is shared state: it is narrowed to a viewport for each
 * camera and has to be widened again before the overlays.
 */
#include "engine/render/draw_list_builder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_tree_source.h"
#include "engine/render/draw_view.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_drawing.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/skeleton_drawing.h"
#include "engine/render/sprite_area.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_measurer.h"
#include "engine/render/text_mesh.h"

namespace engine {

namespace {

/// One thing a camera draws, with its place in the drawing order.
struct Item {
  enum class Kind { Sprite, Skeleton, Text, Line, Particles, Tree };
  int layer = 0;
  int order = 0;
  float distance = 0;
  // The item's position as it was added, which settles ties that layer, order and distance leave.
  std::size_t sequence = 0;
  const Component* component = nullptr;
  const DrawTreeSource* tree = nullptr;
  Kind kind = Kind::Tree;
};

/// A sprite renderer, a skeleton or a world text, with its place in the drawing order.
struct Picture {
  const Component* component = nullptr;
  Item::Kind kind = Item::Kind::Sprite;
  int layer = 0;
  int order = 0;
};

/// The live things of a frame that draw, found in one walk over the world, in hierarchy order.
struct Drawables {
  std::vector<Picture> pictures;  // sprites, skeletons and texts together, so that ties keep the hierarchy's order
  std::vector<const LineRenderer*> lines;
  std::vector<const ParticleSystem*> particles;
  std::vector<std::pair<const DrawTreeSource*, const Component*>> trees;
};

// The search starts at the object itself, so a tree source on the same object counts as well as
// one on an ancestor.
bool IsInsideTree(World& world, const SceneObject& object) {
  for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
    for (int i = 0; i < at->ComponentCount(); ++i) {
      if (world.IsOf<DrawTreeSource>(at->ComponentAt(i))) return true;
    }
  }
  return false;
}

Drawables FindDrawables(World& world) {
  Drawables found;
  // Only live trees have a placement other than hidden.
  const LiveComponents<DrawTreeSource> trees = world.Live<DrawTreeSource>();
  for (std::size_t i = 0; i < trees.size(); ++i) {
    if (trees[i].TreePlacement() != DrawTreeSource::Placement::Hidden) {
      found.trees.emplace_back(&trees[i], &trees.ComponentAt(i));
    }
  }
  // Sprites, skeletons and texts come from one list, so that ties keep the hierarchy's order between them.
  const LiveComponents<DrawOrderSource> pictures = world.Live<DrawOrderSource>();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Component& component = pictures.ComponentAt(i);
    // The exact type is compared, which makes the static cast below valid but also means that a
    // class derived from one of these three is not picked up here. A new kind of picture needs its
    // own branch, its own item kind and a case in the switch that draws items.
    if (typeid(component) == typeid(SpriteRenderer)) {
      const auto& sprite = static_cast<const SpriteRenderer&>(component);
      if (sprite.sprite && sprite.sprite->PixelsPerUnit() > 0) {
        found.pictures.push_back({&sprite, Item::Kind::Sprite, sprite.sortingLayer, sprite.sortingOrder});
      }
    } else if (typeid(component) == typeid(SkeletonAnimation)) {
      const auto& skeleton = static_cast<const SkeletonAnimation&>(component);
      if (skeleton.skeletonData) {
        found.pictures.push_back({&skeleton, Item::Kind::Skeleton, skeleton.sortingLayer, skeleton.sortingOrder});
      }
    } else if (typeid(component) == typeid(TextMesh)) {
      const auto& text = static_cast<const TextMesh&>(component);
      if (!text.text.empty()) found.pictures.push_back({&text, Item::Kind::Text, text.sortingLayer, text.sortingOrder});
    }
  }
  for (const LineRenderer& line : world.Live<LineRenderer>()) {
    // A segment needs two points; this also keeps the division by the point count less one in
    // AddLine away from zero.
    if (line.PositionCount() >= 2) found.lines.push_back(&line);
  }
  for (const ParticleSystem& particles : world.Live<ParticleSystem>()) {
    if (particles.ParticleCount() > 0 && !IsInsideTree(world, particles.Object())) found.particles.push_back(&particles);
  }
  return found;
}

// The corners are laid out around the pivot in the object's own units. A sprite 4 wide with its
// pivot at 0.25 runs from -1 to 3, so the pivot falls on the object's origin.
void AddSprite(const SpriteRenderer& renderer, const DrawView& view, DrawList& list) {
  const Sprite& sprite = *renderer.sprite;
  const std::optional<TextureArea> area = SpriteArea(sprite);
  if (!area) return;
  const Vec2 size = sprite.Size();
  // A flip mirrors the corners rather than the texture coordinates, which software rasterisers
  // map unevenly when they run backwards.
  float left = -sprite.Pivot().x * size.x, right = left + size.x;
  float bottom = -sprite.Pivot().y * size.y, top = bottom + size.y;
  if (renderer.flipX) std::swap(left, right);
  if (renderer.flipY) std::swap(bottom, top);
  const Transform& t = renderer.Object().transform;
  const Vec2 corners[4] = {view.ToRender(t.TransformPoint({left, bottom, 0})),
                           view.ToRender(t.TransformPoint({left, top, 0})),
                           view.ToRender(t.TransformPoint({right, top, 0})),
                           view.ToRender(t.TransformPoint({right, bottom, 0}))};
  list.AddQuad(corners, sprite.TexturePtr(), *area, renderer.color, renderer.Object());
}

void AddTextMesh(const TextMesh& mesh, const DrawView& view, DrawList& list, TextMeasurer* measurer) {
  // Written as a negated comparison so that a NaN size is turned away along with zero and negative
  // ones.
  if (!measurer || !(mesh.characterSize > 0)) return;
  const Transform& t = mesh.Object().transform;
  const auto render = [&](float x, float y) { return view.ToRender(t.TransformPoint({x, y, 0})); };
  // Render pixels per unit of the object's own space, measured along its height.
  const float unitPixels = (render(0, 1) - render(0, 0)).Length();
  const float facePixels = unitPixels * mesh.characterSize;
  // Besides bounding the face size, this guarantees that unitPixels is above zero, which the
  // divisions below rely on.
  if (!std::isfinite(facePixels) || facePixels < 1 || facePixels > 4096) return;
  FontFace face{mesh.font ? mesh.font->File().string() : std::string(), static_cast<int>(std::lround(facePixels)),
                mesh.bold ? FontFace::kBold : 0};
  const TextMesh::Measured& measured = mesh.Measure(face, *measurer);
  const Vec2 anchor = AnchorFractions(mesh.anchor);
  // Measurements come back in face pixels and are divided into object units, because render()
  // applies the transform and the camera again. At 10 pixels per unit, a height of 20 pixels
  // becomes 2 units.
  const float lineHeight = static_cast<float>(measured.metrics.height) / unitPixels;
  const float lineSkip = static_cast<float>(measured.metrics.lineSkip) / unitPixels;
  // The last line adds its full height and the others one skip each: three lines of height 1 and
  // skip 1.2 make a block of 3.4.
  const float block = lineHeight + lineSkip * static_cast<float>(measured.lines.size() - 1);
  // The anchor's height fraction decides where the block's top lies above the origin. For a block
  // of 3.4, a fraction of 1 puts the top at 0, 0.5 puts it at 1.7 and 0 at 3.4.
  float top = block * (1 - anchor.y);
  for (const TextMesh::Line& line : measured.lines) {
    // A line without width adds no command but still moves the next one down, so blank lines keep
    // their space.
    if (line.width > 0) {
      const float width = static_cast<float>(line.width) / unitPixels;
      const float x0 = -width * anchor.x, x1 = x0 + width;
      const float y1 = top, y0 = top - lineHeight;
      const Vec2 corners[4] = {render(x0, y0), render(x0, y1), render(x1, y1), render(x1, y0)};
      list.AddText(corners, line.text, face, mesh.color, mesh.Object());
    }
    top -= lineSkip;
  }
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Each segment becomes a quad of its own, with width and colour mixed by point index rather than
// by length along the line. With 5 points and widths from 1 to 3, the second segment has fractions
// 0.25 and 0.5, so it goes from 1.5 to 2 wide, or 0.75 to 1 on either side.
void AddLine(const LineRenderer& line, const DrawView& view, DrawList& list) {
  const int count = line.PositionCount();
  const Transform& t = line.Object().transform;
  const auto point = [&](int i) {
    const Vec3 p = line.positions[static_cast<std::size_t>(i)];
    return line.useWorldSpace ? p : t.TransformPoint(p);
  };
  for (int i = 0; i + 1 < count; ++i) {
    const float f0 = static_cast<float>(i) / static_cast<float>(count - 1);
    const float f1 = static_cast<float>(i + 1) / static_cast<float>(count - 1);
    const Vec3 a = point(i), b = point(i + 1);
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // Length is measured in x and y only, so a segment running purely along z is skipped, as are
    // repeated points; both would divide by zero below.
    if (!(length > 0)) continue;
    // The direction turned a quarter in the xy plane: a segment of (3, 4) has length 5 and normal
    // (-0.8, 0.6).
    const Vec3 normal{-(b.y - a.y) / length, (b.x - a.x) / length, 0};
    const float w0 = (line.startWidth + (line.endWidth - line.startWidth) * f0) / 2;
    const float w1 = (line.startWidth + (line.endWidth - line.startWidth) * f1) / 2;
    const Vec2 corners[4] = {view.ToRender(a - normal * w0), view.ToRender(a + normal * w0),
                             view.ToRender(b + normal * w1), view.ToRender(b - normal * w1)};
    const Color c0 = Mix(line.startColor, line.endColor, f0), c1 = Mix(line.startColor, line.endColor, f1);
    const Color colors[4] = {c0, c0, c1, c1};
    list.AddColoredQuad(corners, colors, line.Object());
  }
}

// Rounds the edges rather than the size, so two viewports sharing an edge meet without a gap. The
// y axis is flipped: on a screen 100 high, y 10.4 with height 50.2 gives a top of 39 (from 39.4)
// and a bottom of 90 (from 89.6), hence 51 rows.
RenderBox ViewportBox(const PixelRect& viewport, int screenHeight) {
  const int x0 = static_cast<int>(std::lround(viewport.x));
  const int x1 = static_cast<int>(std::lround(viewport.x + viewport.width));
  const int top = static_cast<int>(std::lround(static_cast<float>(screenHeight) - (viewport.y + viewport.height)));
  const int bottom = static_cast<int>(std::lround(static_cast<float>(screenHeight) - viewport.y));
  return {x0, top, x1 - x0, bottom - top};
}

std::vector<Item> ItemsSeenBy(const Drawables& drawables, const Camera& camera) {
  std::vector<Item> items;
  // The projected point's z serves both as the depth tested against the clip planes and as the
  // sorting distance.
  const auto distance = [&](const SceneObject& object) { return camera.WorldToScreenPoint(object.transform.Position()).z; };
  const auto visible = [&](const SceneObject& object, float d) {
    return camera.SeesLayer(object.layer) && d >= camera.nearClipPlane && d <= camera.farClipPlane;
  };
  const auto add = [&](const Component& component, Item::Kind kind, int layer, int order,
                       const DrawTreeSource* tree = nullptr) {
    const float d = distance(component.Object());
    // Trees pass unchecked here: one placed through this camera ignores layers and planes, and one
    // in the world is tested before the call.
    if (!tree && !visible(component.Object(), d)) return;
    items.push_back({layer, order, d, items.size(), &component, tree, kind});
  };
  for (const Picture& picture : drawables.pictures) {
    add(*picture.component, picture.kind, picture.layer, picture.order);
  }
  for (const LineRenderer* line : drawables.lines) add(*line, Item::Kind::Line, 0, line->sortingOrder);
  for (const ParticleSystem* particles : drawables.particles) add(*particles, Item::Kind::Particles, 0, 0);
  for (const auto& [tree, component] : drawables.trees) {
    // Hidden trees were never collected, and overlays match neither branch below; they are drawn
    // once, after the cameras.
    const DrawTreeSource::Placement placement = tree->TreePlacement();
    const bool throughThis = placement == DrawTreeSource::Placement::ThroughCamera && tree->TreeCamera() == &camera;
    if (throughThis) {
      add(*component, Item::Kind::Tree, 0, tree->TreeSortingOrder(), tree);
    } else if (placement == DrawTreeSource::Placement::InWorld) {
      const float d = distance(component->Object());
      if (visible(component->Object(), d)) add(*component, Item::Kind::Tree, 0, tree->TreeSortingOrder(), tree);
    }
  }
  // Distance counts only between equal layers and orders: of two items with order 0, the one at
  // distance 5 is painted before the one at 3, and an item with order 1 at distance 10 still comes
  // after both.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.sequence < b.sequence;
  });
  return items;
}

}  // namespace

void BuildDrawList(World& world, TextMeasurer* measurer, DrawList& list) {
  const ScreenSize screen = world.Screen();
  list.Reset(screen.width, screen.height);
  list.AddFill({0, 0, screen.width, screen.height}, {0, 0, 0, 1});
  const RenderBox whole = list.Clip();
  // Gathered once and reused for each camera. It holds plain pointers to components, so none of
  // them may be destroyed until the list is finished.
  const Drawables drawables = FindDrawables(world);
  // Kept outside the camera loop so that one buffer serves all the skeletons.
  std::vector<SkeletonQuad> skeletonQuads;

  for (const Ref<Camera>& ref : Camera::AllActive(world)) {
    const Camera& camera = *ref;
    const RenderBox viewport = ViewportBox(camera.PixelViewport(), screen.height);
    if (viewport.IsEmpty()) continue;
    list.SetClip(viewport);
    // With other clear flags nothing is filled, and what earlier cameras drew stays underneath.
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
      Color background = camera.backgroundColor;
      // A fill replaces pixels whatever its alpha, so a see-through background colour would
      // otherwise be written as it is.
      background.a = 1;
      list.AddFill(viewport, background, camera.Object());
    }
    const DrawView view{&camera, screen.width, screen.height};
    for (const Item& item : ItemsSeenBy(drawables, camera)) {
      switch (item.kind) {
        case Item::Kind::Tree:
          // The tree must hand the clip back as it found it, or the items after it would be cut to
          // the wrong area.
          item.tree->AddTreeDraws(view, list, measurer);
          break;
        case Item::Kind::Sprite:
          AddSprite(static_cast<const SpriteRenderer&>(*item.component), view, list);
          break;
        case Item::Kind::Line:
          AddLine(static_cast<const LineRenderer&>(*item.component), view, list);
          break;
        case Item::Kind::Particles:
          AddParticleDraws(static_cast<const ParticleSystem&>(*item.component), view, list);
          break;
        case Item::Kind::Skeleton:
          AddSkeletonDraws(static_cast<const SkeletonAnimation&>(*item.component), view, list, skeletonQuads);
          break;
        case Item::Kind::Text:
          AddTextMesh(static_cast<const TextMesh&>(*item.component), view, list, measurer);
          break;
      }
    }
  }
  // Without this the overlays would stay confined to the last camera's viewport.
  list.SetClip(whole);

  std::vector<const DrawTreeSource*> overlays;
  for (const auto& [tree, component] : drawables.trees) {
    if (tree->TreePlacement() == DrawTreeSource::Placement::Overlay) overlays.push_back(tree);
  }
  // Being stable, the sort leaves overlays with equal keys in the order they were found.
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](const DrawTreeSource* a, const DrawTreeSource* b) { return a->TreeSortKey() < b->TreeSortKey(); });
  const DrawView screenView{nullptr, screen.width, screen.height};
  for (const DrawTreeSource* overlay : overlays) overlay->AddTreeDraws(screenView, list, measurer);
}

}  // namespace engine
