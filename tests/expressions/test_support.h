#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace expressions {

/// Same bits, or both NaN (the sign and payload of a NaN are not compared).
inline bool SameDouble(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace expressions
