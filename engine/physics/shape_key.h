#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math_types.h"

namespace engine {

/// The values a collider's fixtures are built from, either collected into a list or compared, one
/// by one and as floats compare, with a list collected earlier.
class ShapeKey {
 public:
  explicit ShapeKey(std::vector<float>& out) : m_out(&out) {}
  ShapeKey(const float* expected, std::size_t size) : m_expected(expected), m_size(size) {}

  void Add(float value) {
    if (m_out) {
      Collect(value);
      return;
    }
    m_same = m_same && m_at < m_size && value == m_expected[m_at];
    ++m_at;
  }
  void Add(Vec2 value) {
    Add(value.x);
    Add(value.y);
  }
  /// The coordinates of `count` points, x then y for each.
  void Add(const Vec2* values, std::size_t count);
  /// When comparing: every value equal to the one expected, and as many.
  bool Matches() const { return m_same && m_at == m_size; }

 private:
  void Collect(float value);

  std::vector<float>* m_out = nullptr;
  const float* m_expected = nullptr;
  std::size_t m_size = 0;
  std::size_t m_at = 0;
  bool m_same = true;
};

}  // namespace engine
