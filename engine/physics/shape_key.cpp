#include "engine/physics/shape_key.h"

namespace engine {

// Out of line, so that the comparing `Add` stays small enough to be inlined where it is called.
void ShapeKey::Collect(float value) { m_out->push_back(value); }

void ShapeKey::Add(const Vec2* values, std::size_t count) {
  if (m_out) {
    for (std::size_t i = 0; i < count; ++i) {
      m_out->push_back(values[i].x);
      m_out->push_back(values[i].y);
    }
    return;
  }
  // In locals, so that a long outline is compared without a store per value.
  bool same = m_same && m_at + 2 * count <= m_size;
  for (std::size_t i = 0; same && i < count; ++i) {
    same = values[i].x == m_expected[m_at + 2 * i] && values[i].y == m_expected[m_at + 2 * i + 1];
  }
  m_same = same;
  m_at += 2 * count;
}

}  // namespace engine
