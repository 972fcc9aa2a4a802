#include "engine/render/render_box.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// The whole pixels from `round(left)` to `roundEnd(right)`, and the same down; empty for corners
/// that are not finite.
template <class Round, class RoundEnd>
RenderBox Pixels(const Vec2 corners[4], Round round, RoundEnd roundEnd) {
  float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
  for (int i = 1; i < 4; ++i) {
    left = std::min(left, corners[i].x);
    right = std::max(right, corners[i].x);
    top = std::min(top, corners[i].y);
    bottom = std::max(bottom, corners[i].y);
  }
  if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) return {};
  // Far-off shapes are clamped before the conversion to int; they fall outside every clip anyway.
  const auto clamp = [](float v) { return std::clamp(v, -1e8f, 1e8f); };
  const int x0 = static_cast<int>(round(clamp(left))), x1 = static_cast<int>(roundEnd(clamp(right)));
  const int y0 = static_cast<int>(round(clamp(top))), y1 = static_cast<int>(roundEnd(clamp(bottom)));
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

RenderBox RenderBox::Around(const Vec2 corners[4]) {
  return Pixels(corners, [](float v) { return std::floor(v); }, [](float v) { return std::ceil(v); });
}

RenderBox RenderBox::Inside(const Vec2 corners[4]) {
  const RenderBox inside = Pixels(corners, [](float v) { return std::ceil(v); }, [](float v) { return std::floor(v); });
  return inside.IsEmpty() ? RenderBox{} : inside;
}

RenderBox RenderBox::Intersect(const RenderBox& other) const {
  const int left = std::max(x, other.x);
  const int top = std::max(y, other.y);
  const int right = std::min(x + width, other.x + other.width);
  const int bottom = std::min(y + height, other.y + other.height);
  if (right <= left || bottom <= top) return {left, top, 0, 0};
  return {left, top, right - left, bottom - top};
}

}  // namespace engine
