#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/backend/web/canvas_text_measurer.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture_budget.h"

namespace engine {
class LogStream;
class Texture;
class World;
}  // namespace engine

namespace engine::web {

/// Paints the world's draw list on the page's canvas (Module.playerCanvas) with its 2D context.
/// Textures are decoded once into canvases of their own, kept under a `TextureBudget`; a tint
/// other than white is drawn from a tinted copy of the texture.
class CanvasPainter {
 public:
  explicit CanvasPainter(LogStream& log) : m_log(log), m_measurer(log) {}
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;
  ~CanvasPainter();

  void Paint(World& world);
  TextMeasurer& Measurer() { return m_measurer; }

 private:
  struct Entry {
    std::weak_ptr<const Texture> source;
    int id = 0;  // 0: does not decode
    std::size_t bytes = 0;
  };

  int TextureId(const std::shared_ptr<const Texture>& texture);
  void Release(const Texture* key);
  void EndFrame();

  LogStream& m_log;
  CanvasTextMeasurer m_measurer;
  DrawList m_list;
  std::map<const Texture*, Entry> m_textures;
  TextureBudget m_budget;
  int m_nextId = 1;
};

}  // namespace engine::web
