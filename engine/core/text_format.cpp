/*
 * Converts between numbers and text with "." as the decimal point whatever the locale, fills
 * composite patterns, and offers byte-wise text helpers. General number output runs in two stages:
 * a value is first rounded to decimal digits and an exponent, then laid out as fixed-point or
 * scientific text. FormatComposite parses the pattern and leaves each item to FormatArg::AppendTo,
 * which picks the layout by the type held. The parsers check the whole text before they convert
 * it, and report bad input by throwing FormatError with the text quoted. The functions keep no
 * state between calls.
 */
#include "engine/core/text_format.h"

#include "engine/core/float_chars.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// A finite number as significant digits and a decimal exponent: value = d1.d2d3... * 10^exponent.
struct Decimal {
  bool negative = false;
  // Holds no point and no sign. Trailing zeros are dropped but one digit stays, so zero is "0".
  std::string digits;
  int exponent = 0;
};

// significant == 0 asks for the shortest digits that read back as the same value.
template <typename T>
Decimal ToDecimal(T value, int significant) {
  // The scientific form counts digits after the point, hence one less than the significant digits.
  // With 7 digits 1234.5 becomes "1.234500e+03", which ends as digits "12345" and exponent 3.
  const std::string scientific = FloatCharsScientific(value, significant > 0 ? significant - 1 : -1);
  const std::string_view text(scientific);

  Decimal decimal;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    decimal.negative = true;
    ++i;
  }
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] != '.') decimal.digits += text[i];
  }
  if (i < text.size()) {
    const char* first = text.data() + i + 1;
    // from_chars accepts a leading '-' but not a '+'.
    if (*first == '+') ++first;
    std::from_chars(first, text.data() + text.size(), decimal.exponent);
  }
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  return decimal;
}

// The general numeric layout: fixed-point unless the exponent reaches the precision or is below -4,
// then d.dddE+XX with at least two exponent digits.
std::string LayOutGeneral(const Decimal& decimal, int precision) {
  std::string out;
  // Zero is told by its digits, so negative zero loses its sign and never takes the scientific
  // form.
  const bool isZero = decimal.digits == "0";
  if (decimal.negative && !isZero) out += '-';
  const int count = static_cast<int>(decimal.digits.size());
  // The number of digits before the decimal point: digits "12345" with exponent 3 give scale 4 and
  // "1234.5". Zero or less means the value is below 1.
  const int scale = decimal.exponent + 1;
  // The same test as exponent >= precision or exponent < -4. The digits are already rounded here,
  // so a carry counts: 999999999999999.9 at 15 digits has become 1 with exponent 15 and prints as
  // "1E+15".
  if (!isZero && (scale > precision || scale < -3)) {
    out += decimal.digits[0];
    if (count > 1) {
      out += '.';
      out.append(decimal.digits, 1);
    }
    out += 'E';
    out += decimal.exponent < 0 ? '-' : '+';
    const int magnitude = decimal.exponent < 0 ? -decimal.exponent : decimal.exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
  }
  if (scale > 0) {
    const int whole = scale < count ? scale : count;
    out.append(decimal.digits, 0, static_cast<std::size_t>(whole));
    // Puts back the zeros dropped from the digits: 1200 is held as "12" with scale 4 and needs two
    // of them.
    if (scale > count) out.append(static_cast<std::size_t>(scale - count), '0');
    if (count > scale) {
      out += '.';
      out.append(decimal.digits, static_cast<std::size_t>(scale));
    }
    return out;
  }
  // For 0.05 the digits are "5" and the scale is -1, so one zero goes between the point and the
  // digit. Zero itself has scale 1 and has returned above.
  out += "0.";
  out.append(static_cast<std::size_t>(-scale), '0');
  out += decimal.digits;
  return out;
}

template <typename T>
std::string FormatGeneralWith(T value, int precision) {
  // NaN and the infinities have no digits or exponent, so they must be answered before ToDecimal.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  return LayOutGeneral(ToDecimal(value, precision), precision);
}

constexpr int kMaxPadDigits = 255;

// The sign comes apart from the magnitude and does not count towards minDigits, so -5 padded to 2
// is "-05". A minDigits of zero or less adds no padding. The width is checked before anything is
// appended, so a refused width leaves out unchanged.
void AppendPadded(std::string& out, bool negative, std::uint64_t magnitude, int minDigits) {
  if (minDigits > kMaxPadDigits) {
    throw FormatError("format: zero padding to " + std::to_string(minDigits) + " digits is too wide");
  }
  // The largest 64-bit magnitude has 20 digits, so to_chars cannot run out of room.
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
  const auto length = static_cast<int>(result.ptr - buffer.data());
  if (negative) out += '-';
  if (minDigits > length) out.append(static_cast<std::size_t>(minDigits - length), '0');
  out.append(buffer.data(), result.ptr);
}

void AppendSigned(std::string& out, std::int64_t value, int minDigits) {
  const bool negative = value < 0;
  // Negated as unsigned because the lowest int64 has no positive counterpart: its magnitude,
  // 9223372036854775808, fits only in the unsigned type.
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  AppendPadded(out, negative, magnitude, minDigits);
}

// A zero-pad format is one or more '0'; its length is the minimum digit count.
int ZeroPadDigits(std::string_view format) {
  // One digit is what a number has at least, so an empty format pads nothing.
  if (format.empty()) return 1;
  for (const char c : format) {
    if (c != '0') throw FormatError("format: unsupported number format '" + std::string(format) + "'");
  }
  return static_cast<int>(format.size());
}

// Without a format the value keeps its fraction in the general layout; with a zero-pad format it
// is rounded to a whole number and goes the way of the integers. NaN and the infinities have no
// digits to pad and take the general layout either way.
template <typename T>
void AppendFloating(std::string& out, T value, int precision, std::string_view format) {
  if (format.empty() || !std::isfinite(value)) {
    // Called only for its check: an unsupported format throws even when the value is NaN or
    // infinite.
    ZeroPadDigits(format);
    out += FormatGeneralWith(value, precision);
    return;
  }
  const int digits = ZeroPadDigits(format);
  // Ties go away from zero here, unlike in RoundHalfEvenToInt32: with "00", 2.5 gives "03" and
  // -2.5 gives "-03". A value such as -0.4 becomes the integer 0 below and shows no sign.
  const double rounded = std::round(static_cast<double>(value));
  // The bound lies a little under the int64 maximum of about 9.22e18, which keeps the cast below
  // defined.
  if (!(std::fabs(rounded) < 9.0e18)) {
    throw FormatError("format: " + FormatGeneral(static_cast<double>(value)) + " is too large for format '" +
                      std::string(format) + "'");
  }
  const auto whole = static_cast<std::int64_t>(rounded);
  AppendSigned(out, whole, digits);
}

std::string Quoted(std::string_view text) {
  // Counted in bytes; keeps a long input from swelling the error message.
  constexpr std::size_t kMaxShown = 80;
  std::string out = "\"";
  out.append(text.substr(0, kMaxShown));
  if (text.size() > kMaxShown) out += "...";
  out += '"';
  return out;
}

// The position is a byte offset from zero. As this never returns, callers go on after it as if the
// condition had been ruled out.
[[noreturn]] void FailPattern(std::string_view pattern, std::size_t position, std::string_view what) {
  throw FormatError("format: " + std::string(what) + " at " + std::to_string(position) + " in " + Quoted(pattern));
}

constexpr std::size_t kMaxArgIndex = 1'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One white-space character in UTF-8: the ASCII ones plus the Unicode space, line and paragraph
// separators, which phone keyboards and pasted text bring in (no-break space above all).
bool IsSpaceSequence(std::string_view s) {
  // The range runs from tab to carriage return, with line feed, vertical tab and form feed between
  // them.
  if (s.size() == 1) {
    const char c = s[0];
    return c == ' ' || (c >= '\t' && c <= '\r');
  }
  if (s.size() == 2) return s == "\xC2\x85" || s == "\xC2\xA0";
  if (s.size() != 3) return false;
  if (s == "\xE1\x9A\x80" || s == "\xE3\x80\x80") return true;
  if (s[0] != '\xE2') return false;
  const auto b1 = static_cast<unsigned char>(s[1]);
  const auto b2 = static_cast<unsigned char>(s[2]);
  // Covers U+2000 to U+200A, U+2028, U+2029 and U+202F; the line after adds U+205F. The zero-width
  // space U+200B is left out, so Trim keeps it.
  if (b1 == 0x80) return (b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF;
  return b1 == 0x81 && b2 == 0x9F;
}

std::size_t LeadingSpaceLength(std::string_view s) {
  for (std::size_t n = 1; n <= 3 && n <= s.size(); ++n) {
    if (IsSpaceSequence(s.substr(0, n))) return n;
  }
  return 0;
}

std::size_t TrailingSpaceLength(std::string_view s) {
  // Tries the last one, two and three bytes. In valid UTF-8 a shorter match cannot be the tail of
  // a longer character, since the sequences tested start with a lead byte.
  for (std::size_t n = 1; n <= 3 && n <= s.size(); ++n) {
    if (IsSpaceSequence(s.substr(s.size() - n))) return n;
  }
  return 0;
}

// Expects an unsigned number whose grammar ParseDouble has checked, so the only failure left is a
// value that does not fit. The sign is applied last, which lets "-0" give negative zero.
double ConvertCheckedNumber(std::string_view number, bool negative, int magnitudeExponent) {
#if defined(__cpp_lib_to_chars)
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars reports overflow and underflow with the same code and leaves value alone, so the
    // decimal magnitude decides: "1e400" has 400 and gives infinity, "1e-400" has -400 and gives
    // zero.
    value = magnitudeExponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
#else
  // Without a floating-point from_chars, strtod reads the number; it follows the C locale's decimal
  // point, so the "." of the invariant text is swapped for it. Overflow gives HUGE_VAL, as wanted.
  (void)magnitudeExponent;
  const std::string point = std::localeconv()->decimal_point;
  std::string local;
  for (const char c : number) {
    if (c == '.') {
      local += point;
    } else {
      local += c;
    }
  }
  const double value = std::strtod(local.c_str(), nullptr);
  return negative ? -value : value;
#endif
}

}  // namespace

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
  if (const auto* i = std::get_if<std::int64_t>(&m_value)) {
    AppendSigned(out, *i, ZeroPadDigits(format));
  } else if (const auto* u = std::get_if<std::uint64_t>(&m_value)) {
    // Skips AppendSigned, as values above the int64 maximum would not survive the conversion.
    AppendPadded(out, false, *u, ZeroPadDigits(format));
  } else if (const auto* b = std::get_if<bool>(&m_value)) {
    out += *b ? "True" : "False";
  } else if (const auto* f = std::get_if<float>(&m_value)) {
    // Seven digits hide the error of the float type: 0.1f prints as "0.1", where 15 digits would
    // show 0.100000001490116.
    AppendFloating(out, *f, 7, format);
  } else if (const auto* d = std::get_if<double>(&m_value)) {
    AppendFloating(out, *d, 15, format);
  } else {
    out += std::get<std::string>(m_value);
  }
}

std::string FormatGeneral(double value) { return FormatGeneralWith(value, 15); }

std::int32_t RoundHalfEvenToInt32(double value) {
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  if (std::isnan(value)) return 0;
  // The limits are dealt with before the cast at the end, which is undefined for values outside
  // the int32 range. Infinities are caught here as well.
  if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
  // Inside the int32 range the fraction is exact, so the tie test is exact too.
  double whole = std::floor(value);
  const double fraction = value - whole;
  // On a tie the floor is kept if even and raised if odd: 2.5 has floor 2 and stays 2, 3.5 has
  // floor 3 and gives 4, -2.5 has floor -3 and gives -2. fmod of a negative odd number is -1,
  // hence the comparison with zero.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<std::int32_t>(whole);
}

std::string FormatZeroPadded(std::int64_t value, int minDigits) {
  std::string out;
  AppendSigned(out, value, minDigits);
  return out;
}

// Scans the pattern once from left to right, and argument text goes straight to the output, so
// braces inside it are never read as items. Doubled braces are taken first: "{{{0}}}" with 5 reads
// "{{", then "{0}", then "}}", and gives "{5}".
std::string FormatComposite(std::string_view pattern, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(pattern.size());
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      FailPattern(pattern, i, "unmatched '}'");
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    const std::size_t start = i;
    std::size_t j = i + 1;
    std::size_t index = 0;
    if (j >= pattern.size() || !IsDigit(pattern[j])) FailPattern(pattern, start, "'{' without an argument number");
    for (; j < pattern.size() && IsDigit(pattern[j]); ++j) {
      index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
      // Tested after each digit, so a long run of digits is stopped well before index could
      // overflow.
      if (index > kMaxArgIndex) FailPattern(pattern, start, "argument number too large");
    }
    std::string_view format;
    if (j < pattern.size() && pattern[j] == ':') {
      // Stops at either brace, so a '{' inside a format fails the test for '}' below. "{0:}"
      // yields an empty format and acts like "{0}".
      const std::size_t formatStart = ++j;
      while (j < pattern.size() && pattern[j] != '}' && pattern[j] != '{') ++j;
      format = pattern.substr(formatStart, j - formatStart);
    }
    if (j >= pattern.size() || pattern[j] != '}') FailPattern(pattern, start, "malformed format item");
    if (index >= args.size()) {
      FailPattern(pattern, start,
                  "argument {" + std::to_string(index) + "} out of range of " + std::to_string(args.size()) +
                      " argument(s)");
    }
    args[index].AppendTo(out, format);
    i = j + 1;
  }
  return out;
}

std::int32_t ParseInt32(std::string_view original) {
  const std::string trimmed = Trim(original);
  // Views the trimmed copy, which must outlive it. Error messages quote the untrimmed original
  // instead.
  const std::string_view text = trimmed;
  std::size_t i = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) throw FormatError("not a whole number: " + Quoted(original));
  // All characters are checked before any is added up, so "99999999999x" is reported as no number
  // rather than as out of range.
  for (std::size_t j = i; j < text.size(); ++j) {
    if (!IsDigit(text[j])) throw FormatError("not a whole number: " + Quoted(original));
  }
  // The negative side reaches one further, so "-2147483648" is accepted and "2147483648" is not.
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (magnitude > limit) throw FormatError("whole number out of the 32-bit range: " + Quoted(original));
  }
  // Negated in 64 bits because 2147483648 does not fit in an int32.
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                  : static_cast<std::int32_t>(magnitude);
}

// Does not trim, so surrounding blanks make the text invalid, unlike in ParseInt32. The sign is
// split off first and the rest is checked in order: integer digits, fraction, exponent, end of
// text.
double ParseDouble(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    i = 1;
  }
  const std::string_view body = text.substr(i);
  if (EqualsIgnoreCase(body, "NaN")) return std::numeric_limits<double>::quiet_NaN();
  if (EqualsIgnoreCase(body, "Infinity")) {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }

  // Checks the whole text against the invariant grammar and finds the decimal magnitude, which tells
  // an overflow from an underflow when the value does not fit.
  std::size_t j = 0;
  int digitCount = 0;
  int leadingPosition = 0;  // exponent of the first non-zero digit, before the explicit exponent
  bool seenNonZero = false;
  int integerDigits = 0;
  for (; j < body.size() && IsDigit(body[j]); ++j, ++integerDigits, ++digitCount) {
    if (!seenNonZero && body[j] != '0') seenNonZero = true;
  }
  if (seenNonZero) {
    std::size_t k = 0;
    while (body[k] == '0') ++k;
    // Leading zeros do not count: "0012.5" has 4 integer digits and 2 zeros in front, which gives
    // 1, as in 1.25e1.
    leadingPosition = integerDigits - static_cast<int>(k) - 1;
  }
  if (j < body.size() && body[j] == '.') {
    ++j;
    for (int place = -1; j < body.size() && IsDigit(body[j]); ++j, --place, ++digitCount) {
      if (!seenNonZero && body[j] != '0') {
        seenNonZero = true;
        // place counts down from -1 after the point, so "0.005" gives -3.
        leadingPosition = place;
      }
    }
  }
  // Digits on one side of the point are enough, so "5." and ".5" pass while "", "-" and "." fail.
  if (digitCount == 0) throw FormatError("not a number: " + Quoted(text));
  int exponent = 0;
  if (j < body.size() && (body[j] == 'e' || body[j] == 'E')) {
    ++j;
    bool negativeExponent = false;
    if (j < body.size() && (body[j] == '+' || body[j] == '-')) negativeExponent = body[j++] == '-';
    if (j == body.size()) throw FormatError("not a number: " + Quoted(text));
    for (; j < body.size() && IsDigit(body[j]); ++j) {
      // Stops growing once it has six digits, which prevents int overflow; the remaining digits
      // are still consumed so that the end-of-text check holds.
      if (exponent < 100000) exponent = exponent * 10 + (body[j] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  // Whatever the grammar did not consume, such as the "x" in "1.5x", makes the whole text invalid.
  if (j != body.size()) throw FormatError("not a number: " + Quoted(text));
  return ConvertCheckedNumber(body, negative, leadingPosition + exponent);
}

std::string FormatDouble(double value) {
  // Gives every NaN the same text, whatever its sign bit.
  if (std::isnan(value)) return "nan";
  return FloatChars(value);
}

std::string FloatChars(double value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The shortest digits, then whichever of the plain and the scientific layout is shorter (the
  // plain one on a tie).
  const std::string scientific = FloatCharsScientific(value, -1);
  const std::size_t e = scientific.find('e');
  const bool negative = scientific[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (scientific[i] != '.') digits += scientific[i];
  }
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());
  std::string shortScientific = digits.substr(0, 1);
  if (count > 1) shortScientific += "." + digits.substr(1);
  shortScientific += scientific.substr(e);
  std::string plain;
  if (exponent >= 0) {
    // For 1234.5 the digits are "12345" and the exponent is 3: four digits go before the point and
    // the rest after it. When the digits run out first, zeros fill up to the units place.
    plain = digits.substr(0, static_cast<std::size_t>(std::min(count, exponent + 1)));
    if (exponent + 1 > count) plain.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    if (count > exponent + 1) plain += "." + digits.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  if (digits == "0") plain = "0";
  const std::string sign = negative ? "-" : "";
  // 0.001 is five characters in both layouts and stays plain; 100000 is six against five and
  // becomes "1e+05".
  return sign + (plain.size() <= shortScientific.size() ? plain : shortScientific);
#else
  // The shortest text of a double needs at most 24 characters, so the conversion cannot fail for
  // lack of room.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
#endif
}

bool Contains(std::string_view text, std::string_view what) { return text.find(what) != std::string_view::npos; }
bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

// Text that joins up through a removal is not searched again: removing "ab" from "aabb" leaves
// "ab".
std::string RemoveAll(std::string_view text, std::string_view what) { return ReplaceAll(text, what, {}); }

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
  // An empty what would be found at the same place each time, and the loop below would never end.
  if (what.empty()) return std::string(text);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, from)) {
    out.append(text, from, at - from);
    out.append(with);
    from = at + what.size();
  }
  out.append(text, from);
  return out;
}

std::string Trim(std::string_view text) {
  // Measures again after each cut, since a run may mix one-, two- and three-byte spaces. Text of
  // nothing but white space ends up empty, where the length is 0 and both loops stop.
  for (std::size_t n = LeadingSpaceLength(text); n > 0; n = LeadingSpaceLength(text)) text.remove_prefix(n);
  for (std::size_t n = TrailingSpaceLength(text); n > 0; n = TrailingSpaceLength(text)) text.remove_suffix(n);
  return std::string(text);
}

std::string ToUpperInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

std::string ToLowerInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Case mapping works byte for byte, so texts of different sizes cannot be equal and the
  // comparison is skipped.
  return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned so that bytes from 0x80 up sort after ASCII, even where char is signed.
    const auto x = static_cast<unsigned char>(UpperAscii(a[i]));
    const auto y = static_cast<unsigned char>(UpperAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // With the common part equal, the shorter text sorts first.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::vector<std::string> SplitOnSpaces(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at = text.find(' '); at != std::string_view::npos; at = text.find(' ', from)) {
    parts.emplace_back(text.substr(from, at - from));
    from = at + 1;
  }
  // The piece after the last space, or the whole text when there is none; there is one part more
  // than there are spaces.
  parts.emplace_back(text.substr(from));
  return parts;
}

}  // namespace engine
