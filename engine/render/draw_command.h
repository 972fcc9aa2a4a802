#pragma once

#include <memory>
#include <string>

#include "engine/content/color.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/font_face.h"
#include "engine/render/render_box.h"

namespace engine {

class Texture;

/// What a draw command paints.
enum class DrawKind {
  Fill,  // `bounds` in `colors[0]`, replacing what is there (a camera's clear, the bars)
  Quad,  // a four-cornered shape, textured with `texture` (plain without), tinted per corner
  Text,  // `text` in `face`, drawn white and tinted by `colors[0]`, stretched over the corners
};

/// The part of a texture a quad shows, in 0..1 texture units from the top-left corner; u1 < u0 or
/// v1 < v0 mirrors it.
struct TextureArea {
  float u0 = 0;
  float v0 = 0;
  float u1 = 1;
  float v1 = 1;
};

/// One step of a frame's drawing, in render pixels (origin top-left). Commands are painted in
/// list order, each over the ones before, and never outside `clip`. Every command knows the
/// pixels it may touch (`bounds`, inside `clip`) and whether all it draws is opaque
/// (`isOpaque`: a fill, or an upright plain quad of solid colour, which covers every pixel wholly
/// inside its corners), so a backend may skip what a later opaque command hides.
struct DrawCommand {
  DrawKind kind = DrawKind::Quad;
  RenderBox clip;
  RenderBox bounds;
  bool isOpaque = false;
  /// Corners bottom-left, top-left, top-right, bottom-right as the content sees them (a flip
  /// mirrors their order). Unused by fills.
  Vec2 corners[4];
  Color colors[4];  // tint at each corner; a fill and text use the first
  std::shared_ptr<const Texture> texture;
  TextureArea area;
  std::string text;  // UTF-8, for text
  FontFace face;
  Ref<SceneObject> source;  // the object that asked for it (none for the screen's bars)
};

}  // namespace engine
