/*
 * Replays the world's draw list on the page's 2D canvas. CanvasPainter::Paint builds the list,
 * opens the frame, turns the commands into calls to the script functions and closes the frame,
 * while TextureId uploads a texture when a command first needs it. The two sides share integer
 * texture ids and arrays read straight from the heap. player_paint_begin has to come first, as it
 * creates the state the other functions use. EndFrame then drops textures that are gone or that
 * the budget names.
 */
#include "engine/backend/web/canvas_painter.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "engine/ui/caption_overlay.h"
#include "engine/ui/keyboard_focus.h"

#include "engine/content/texture.h"
#include "engine/core/log_stream.h"
#include "engine/core/world.h"
#include "engine/render/draw_list_builder.h"

// Drawing state lives in Module.playerPaint: the 2D context, the textures by id (a canvas each)
// and their tinted copies.
EM_JS(void, player_paint_begin, (int width, int height), {
  const canvas = Module.playerCanvas;
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
  const paint = Module.playerPaint || (Module.playerPaint = {textures: {}, tinted: {}});
  paint.ctx = paint.ctx || canvas.getContext("2d", {alpha: false});
  paint.ctx.setTransform(1, 0, 0, 1, 0, 0);
  paint.ctx.imageSmoothingEnabled = true;
  paint.clipped = false;
  paint.rgba = (r, g, b, a) =>
      "rgba(" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(b * 255) + "," + a + ")";
  // The affine map that puts the unit square's corners (0,0), (1,0), (0,1) on c1, c2, c0.
  paint.corners = (c, sx, sy, sw, sh) => {
    const x0 = HEAPF32[c >> 2], y0 = HEAPF32[(c >> 2) + 1];
    const x1 = HEAPF32[(c >> 2) + 2], y1 = HEAPF32[(c >> 2) + 3];
    const x2 = HEAPF32[(c >> 2) + 4], y2 = HEAPF32[(c >> 2) + 5];
    const a = (x2 - x1) / sw, b = (y2 - y1) / sw, cc = (x0 - x1) / sh, d = (y0 - y1) / sh;
    paint.ctx.setTransform(a, b, cc, d, x1 - a * sx - cc * sy, y1 - b * sx - d * sy);
  };
});

// A canvas clip can only shrink, so the state from before the last clip is restored first. That
// also undoes the transform left by an image or text, which would otherwise skew the new
// rectangle.
EM_JS(void, player_paint_clip, (int x, int y, int width, int height), {
  const paint = Module.playerPaint;
  if (paint.clipped) paint.ctx.restore();
  paint.ctx.save();
  paint.ctx.beginPath();
  paint.ctx.rect(x, y, width, height);
  paint.ctx.clip();
  paint.clipped = true;
});

// Clearing first makes a colour with alpha below 1 replace what was drawn there instead of
// blending with it.
EM_JS(void, player_paint_fill, (int x, int y, int width, int height, float r, float g, float b, float a), {
  const ctx = Module.playerPaint.ctx;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(x, y, width, height);
  ctx.globalAlpha = 1;
  ctx.fillStyle = Module.playerPaint.rgba(r, g, b, a);
  ctx.fillRect(x, y, width, height);
});

// `c` is a byte address, and shifting it by 2 gives the index into the 32-bit floats. All four
// corners are joined here, so unlike an image the shape need not be a parallelogram.
EM_JS(void, player_paint_shape, (const float* c, float r, float g, float b, float a), {
  const ctx = Module.playerPaint.ctx;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.globalAlpha = 1;
  ctx.fillStyle = Module.playerPaint.rgba(r, g, b, a);
  ctx.beginPath();
  ctx.moveTo(HEAPF32[c >> 2], HEAPF32[(c >> 2) + 1]);
  for (let i = 1; i < 4; ++i) ctx.lineTo(HEAPF32[(c >> 2) + 2 * i], HEAPF32[(c >> 2) + 2 * i + 1]);
  ctx.closePath();
  ctx.fill();
});

// Source and destination are the same rectangle in texture pixels, and the transform carries it to
// the quad. Swapped coordinates mirror the image: with a width of 64, u0 = 1 and u1 = 0 still draw
// pixels 0 to 64, but pixel 64 lands on corner 1 and pixel 0 on corner 2.
EM_JS(void, player_paint_image, (int id, const float* c, float u0, float v0, float u1, float v1, float r, float g,
                                 float b, float a), {
  const paint = Module.playerPaint;
  let image = paint.textures[id];
  if (!image) return;
  const width = image.width, height = image.height;
  if (r < 1 || g < 1 || b < 1) {
    // Canvas has no colour multiply for images: a copy multiplied by the tint, alpha kept.
    const key = id + ":" + r + "," + g + "," + b;
    // The key leaves out alpha, which is applied when drawing, so a fading image keeps using one
    // copy.
    let copy = paint.tinted[key];
    if (!copy) {
      copy = document.createElement("canvas");
      copy.width = width;
      copy.height = height;
      const t = copy.getContext("2d");
      t.drawImage(image, 0, 0);
      // Multiply also paints the transparent texels, so the image is drawn once more as a mask
      // that brings its alpha back. A red of 200 under a tint of 0.5 becomes about 100.
      t.globalCompositeOperation = "multiply";
      t.fillStyle = paint.rgba(r, g, b, 1);
      t.fillRect(0, 0, width, height);
      t.globalCompositeOperation = "destination-in";
      t.drawImage(image, 0, 0);
      (paint.tintedOf[id] || (paint.tintedOf[id] = [])).push(key);
      paint.tinted[key] = copy;
    }
    image = copy;
  }
  const sx = Math.min(u0, u1) * width, sy = Math.min(v0, v1) * height;
  const sw = Math.abs(u1 - u0) * width, sh = Math.abs(v1 - v0) * height;
  if (sw <= 0 || sh <= 0) return;
  paint.corners(c, u0 * width, v0 * height, (u1 - u0) * width, (v1 - v0) * height);
  paint.ctx.globalAlpha = a;
  paint.ctx.drawImage(image, sx, sy, sw, sh, sx, sy, sw, sh);
  paint.ctx.globalAlpha = 1;
});

// The quad stands for a box of `width` by `height` pixels, with the baseline `ascent` pixels below
// its top. A box without area returns early because the transform divides by both sides.
EM_JS(void, player_paint_text, (const char* text, int length, int pixels, int style, const char* family, int width,
                                int ascent, int height, const float* c, float r, float g, float b, float a), {
  const paint = Module.playerPaint;
  if (width <= 0 || height <= 0) return;
  paint.corners(c, 0, 0, width, height);
  const ctx = paint.ctx;
  ctx.font = Module.playerFont(pixels, style, UTF8ToString(family));
  ctx.textBaseline = "alphabetic";
  ctx.globalAlpha = 1;
  ctx.fillStyle = paint.rgba(r, g, b, a);
  ctx.fillText(UTF8ToString(text, length), 0, ascent);
});

// Pairs the last save with a restore, so no clip reaches the next frame.
EM_JS(void, player_paint_end, (), {
  const paint = Module.playerPaint;
  if (paint.clipped) paint.ctx.restore();
  paint.clipped = false;
  paint.ctx.setTransform(1, 0, 0, 1, 0, 0);
});

// The pixels are copied out of the heap, so the caller may free its buffer afterwards. They go
// into a canvas because drawImage obeys the transform, clip and alpha, which putImageData ignores.
EM_JS(void, player_texture_make, (int id, const unsigned char* pixels, int width, int height), {
  const paint = Module.playerPaint;
  paint.tintedOf = paint.tintedOf || {};
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const data = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(pixels, pixels + width * height * 4)), width, height);
  canvas.getContext("2d").putImageData(data, 0, 0);
  paint.textures[id] = canvas;
});

// The tinted copies go with their source; `tintedOf` lists their keys, so the other textures'
// copies need not be searched.
EM_JS(void, player_texture_forget, (int id), {
  const paint = Module.playerPaint;
  delete paint.textures[id];
  for (const key of (paint.tintedOf[id] || [])) delete paint.tinted[key];
  delete paint.tintedOf[id];
});

namespace engine::web {

// The canvases live on the script side and would outlast the map, so each is forgotten by its id.
CanvasPainter::~CanvasPainter() {
  for (auto& [key, entry] : m_textures) {
    if (entry.id != 0) player_texture_forget(entry.id);
  }
}

void CanvasPainter::Paint(World& world) {
  BuildDrawList(world, &m_measurer, m_list);
  AddCaption(world, &m_measurer, m_list);
  AddFocusRing(world, m_list);
  player_paint_begin(m_list.ScreenWidth(), m_list.ScreenHeight());
  // The negative size differs from any real clip, so the first such command sets its own; after
  // that the clip is set only when it changes.
  RenderBox clip{-1, -1, -1, -1};
  for (const DrawCommand& command : m_list.Commands()) {
    if (!(command.clip == clip)) {
      clip = command.clip;
      player_paint_clip(clip.x, clip.y, clip.width, clip.height);
    }
    float corners[8];
    for (int i = 0; i < 4; ++i) {
      corners[2 * i] = command.corners[i].x;
      corners[2 * i + 1] = command.corners[i].y;
    }
    // Fills, images and text take the first corner's colour for the whole shape; only quads
    // without a texture look at the others.
    const Color& tint = command.colors[0];
    switch (command.kind) {
      case DrawKind::Fill:
        player_paint_fill(command.bounds.x, command.bounds.y, command.bounds.width, command.bounds.height, tint.r,
                          tint.g, tint.b, tint.a);
        break;
      case DrawKind::Quad:
        if (command.texture) {
          // A texture that does not decode draws nothing.
          if (const int id = TextureId(command.texture)) {
            player_paint_image(id, corners, command.area.u0, command.area.v0, command.area.u1, command.area.v1, tint.r,
                               tint.g, tint.b, tint.a);
          }
        } else {
          // Corners of different colours are drawn in their mean colour: the canvas has no
          // colour interpolation over a quad.
          Color mean{0, 0, 0, 0};
          // Two white and two black opaque corners give a grey of 0.5 with alpha 1.
          for (const Color& c : command.colors) {
            mean.r += c.r / 4;
            mean.g += c.g / 4;
            mean.b += c.b / 4;
            mean.a += c.a / 4;
          }
          player_paint_shape(corners, mean.r, mean.g, mean.b, mean.a);
        }
        break;
      case DrawKind::Text: {
        const FontMetrics metrics = m_measurer.Metrics(command.face);
        const int width = m_measurer.Width(command.face, command.text);
        player_paint_text(command.text.c_str(), static_cast<int>(command.text.size()), command.face.pixels,
                          command.face.style, m_measurer.Family(command.face.file).c_str(), width, metrics.ascent,
                          metrics.height, corners, tint.r, tint.g, tint.b, tint.a);
        break;
      }
    }
  }
  player_paint_end();
  EndFrame();
}

// Returns 0 when the pixels cannot be read. Call it only after player_paint_begin, since
// player_texture_make writes into the state made there.
int CanvasPainter::TextureId(const std::shared_ptr<const Texture>& texture) {
  auto found = m_textures.find(texture.get());
  // A new texture may sit at the address of one that is gone.
  if (found != m_textures.end() && found->second.source.lock() != texture) {
    Release(texture.get());
    m_budget.Forget(texture.get());
    found = m_textures.end();
  }
  if (found == m_textures.end()) {
    Entry entry;
    entry.source = texture;
    std::string error;
    const std::vector<std::uint8_t> pixels = texture->ReadPixels(error);
    if (!error.empty()) {
      m_log.Error("canvas: " + texture->Path() + ": " + error);
    } else {
      // Ids count up and are not used again, so a key in the script's tables cannot come to mean
      // another texture.
      entry.id = m_nextId++;
      entry.bytes = pixels.size();
      player_texture_make(entry.id, pixels.data(), texture->Width(), texture->Height());
    }
    // A failed decode is kept as well, with id 0 and no bytes, so its error is logged once and not
    // on every frame.
    found = m_textures.emplace(texture.get(), entry).first;
  }
  // Counted on every use, not just on upload, so the budget can tell which textures this frame
  // drew.
  m_budget.Use(texture.get(), found->second.bytes);
  return found->second.id;
}

void CanvasPainter::Release(const Texture* key) {
  const auto found = m_textures.find(key);
  if (found == m_textures.end()) return;
  if (found->second.id != 0) player_texture_forget(found->second.id);
  m_textures.erase(found);
}

void CanvasPainter::EndFrame() {
  // Release erases from the map, so the keys are gathered before any is released.
  std::vector<const Texture*> gone;
  for (const auto& [key, entry] : m_textures) {
    if (entry.source.expired()) gone.push_back(key);
  }
  for (const Texture* key : gone) {
    Release(key);
    m_budget.Forget(key);
  }
  for (const void* key : m_budget.EndFrame()) Release(static_cast<const Texture*>(key));
}

}  // namespace engine::web
