#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_command.h"

namespace engine {

/// A frame's drawing as an ordered list of commands, built by the engine and painted by a
/// backend. Commands take the clip rectangle in effect when they are added; a command whose
/// bounds fall outside it, or that is fully transparent, is not added.
class DrawList {
 public:
  /// Empties the list (keeping its memory) for a screen of the given pixels; the clip becomes
  /// the whole screen.
  void Reset(int screenWidth, int screenHeight);
  const std::vector<DrawCommand>& Commands() const { return m_commands; }
  int ScreenWidth() const { return m_screen.width; }
  int ScreenHeight() const { return m_screen.height; }

  /// The clip rectangle for the commands added from now on, within the screen.
  void SetClip(const RenderBox& clip) { m_clip = clip.Intersect(m_screen); }
  const RenderBox& Clip() const { return m_clip; }

  void AddFill(const RenderBox& box, Color color, Ref<SceneObject> source = {});
  /// A quad with one tint; a null texture draws it plain.
  void AddQuad(const Vec2 corners[4], std::shared_ptr<const Texture> texture, TextureArea area, Color tint,
               Ref<SceneObject> source = {});
  /// A plain quad whose corners carry their own colours.
  void AddColoredQuad(const Vec2 corners[4], const Color colors[4], Ref<SceneObject> source = {});
  /// Text stretched over `corners` (its picture's corners, as for a quad).
  void AddText(const Vec2 corners[4], std::string text, const FontFace& face, Color tint, Ref<SceneObject> source = {});

 private:
  DrawCommand* Add(DrawKind kind, const Vec2 corners[4], const Color colors[4], Ref<SceneObject> source);

  std::vector<DrawCommand> m_commands;
  RenderBox m_screen;
  RenderBox m_clip;
};

}  // namespace engine
