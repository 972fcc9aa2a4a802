#pragma once

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

// std::to_chars for floating point, which libc++ 14 (the WebAssembly build's) does not have. The
// fallback asks printf for ever more digits until the text reads back as the same value, which
// gives the same shortest digits.

/// The shortest text that reads back as `value`, plain or scientific, as std::to_chars(value).
std::string FloatChars(double value);

/// Scientific notation with `digitsAfterPoint` digits, or the shortest that reads back when
/// negative, as std::to_chars(value, std::chars_format::scientific[, digitsAfterPoint]).
template <typename T>
std::string FloatCharsScientific(T value, int digitsAfterPoint) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
  char buffer[64];
  if (digitsAfterPoint >= 0) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digitsAfterPoint, static_cast<double>(value));
    return buffer;
  }
  for (int digits = 0; digits < 40; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits, static_cast<double>(value));
    const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(buffer, nullptr))
                                              : static_cast<T>(std::strtod(buffer, nullptr));
    if (back == value) break;
  }
  return buffer;
#else
  std::array<char, 64> buffer{};
  const auto result = digitsAfterPoint >= 0
      ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, digitsAfterPoint)
      : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
  return std::string(buffer.data(), result.ptr);
#endif
}

}  // namespace engine
