#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace expressions {

/// Whether the two texts are equal; written out for the short texts expressions are, where a
/// library memcmp call costs more than the comparison itself.
inline bool SameText(std::string_view a, const std::string& b) {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  // Chunks may overlap, which is harmless for an equality test.
  auto same = [](const char* u, const char* v, auto word) {
    decltype(word) p{};
    decltype(word) q{};
    std::memcpy(&p, u, sizeof p);
    std::memcpy(&q, v, sizeof q);
    return p == q;
  };
  if (size > 16) {
    for (std::size_t at = 0; at + 8 < size; at += 8) {
      if (!same(x + at, y + at, std::uint64_t{})) return false;
    }
    return same(x + size - 8, y + size - 8, std::uint64_t{});
  }
  if (size >= 8) return same(x, y, std::uint64_t{}) && same(x + size - 8, y + size - 8, std::uint64_t{});
  if (size >= 4) return same(x, y, std::uint32_t{}) && same(x + size - 4, y + size - 4, std::uint32_t{});
  for (std::size_t at = 0; at < size; ++at) {
    if (x[at] != y[at]) return false;
  }
  return true;
}

}  // namespace expressions
