#include "expressions/number_locale.h"

#include <locale.h>
#include <stdlib.h>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace expressions {
namespace {

constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;

// strtod under the "C" locale whatever the process locale is; the text is already checked to be
// plain digits with at most one '.'.
double ParseDecimalText(const std::string& ascii) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(ascii.c_str(), nullptr, cLocale);
}

}  // namespace

bool NumberLocale::TryParse(std::string_view text, double& value) const {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == negativeSign;
  if (negative) i = 1;
  std::uint64_t mantissa = 0;
  int significantDigits = 0;
  int fractionDigits = 0;
  bool anyDigit = false;
  bool seenSeparator = false;
  for (std::size_t k = i; k < text.size(); ++k) {
    const char c = text[k];
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      if (seenSeparator) ++fractionDigits;
      if (mantissa != 0 || c != '0') {
        if (significantDigits < 19) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        ++significantDigits;
      }
    } else if (c == decimalSeparator && !seenSeparator) {
      seenSeparator = true;
    } else {
      return false;
    }
  }
  if (!anyDigit) return false;

  double magnitude = 0;
  if (significantDigits <= 19 && mantissa <= kLargestExactInteger &&
      fractionDigits < static_cast<int>(kPowersOfTen.size())) {
    // Both operands are exact doubles, so one IEEE division is the correctly rounded value.
    magnitude = static_cast<double>(mantissa) / kPowersOfTen[static_cast<std::size_t>(fractionDigits)];
  } else {
    std::string ascii;
    ascii.reserve(text.size() - i);
    for (std::size_t k = i; k < text.size(); ++k) ascii.push_back(text[k] == decimalSeparator ? '.' : text[k]);
    magnitude = ParseDecimalText(ascii);
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

namespace {

// std::to_chars(value): the shortest text that reads back as the value, plain or scientific.
// libc++ 14 (the WebAssembly build's) has no floating-point to_chars; there printf is asked for
// ever more digits until the text reads back, and the shorter layout of those digits is taken.
std::string ShortestText(double value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
  char scientific[64];
  for (int digits = 0; digits < 40; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits, value);
    if (std::strtod(scientific, nullptr) == value) break;
  }
  const std::string text(scientific);
  const std::size_t e = text.find('e');
  const bool negative = text[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(text.c_str() + e + 1);
  const int count = static_cast<int>(digits.size());
  std::string shortScientific = digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") + text.substr(e);
  std::string plain;
  if (digits == "0") {
    plain = "0";
  } else if (exponent >= 0) {
    plain = digits.substr(0, static_cast<std::size_t>(std::min(count, exponent + 1)));
    if (exponent + 1 > count) plain.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    if (count > exponent + 1) plain += "." + digits.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return (negative ? "-" : "") + (plain.size() <= shortScientific.size() ? plain : shortScientific);
#else
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
#endif
}

}  // namespace

std::string NumberLocale::Format(double value) const {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? std::string(1, negativeSign) + "inf" : std::string("inf");
  std::string text = ShortestText(value);
  for (char& c : text) {
    if (c == '.') c = decimalSeparator;
  }
  if (!text.empty() && text[0] == '-') text[0] = negativeSign;
  return text;
}

}  // namespace expressions
