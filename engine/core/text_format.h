#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// A malformed format pattern, an argument index out of range, or a text that is not a number.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One argument of FormatComposite: an integer, a floating-point number, a bool or a text.
/// Texts are copied, so an argument never refers to a temporary.
class FormatArg {
 public:
  template <std::signed_integral T>
  FormatArg(T value) : m_value(static_cast<std::int64_t>(value)) {}
  template <std::unsigned_integral T>
  FormatArg(T value) : m_value(static_cast<std::uint64_t>(value)) {}
  FormatArg(bool value) : m_value(value) {}
  FormatArg(char c) : m_value(std::string(1, c)) {}
  FormatArg(float value) : m_value(value) {}
  FormatArg(double value) : m_value(value) {}
  FormatArg(const char* text) : m_value(std::string(text != nullptr ? text : "")) {}
  FormatArg(std::string_view text) : m_value(std::string(text)) {}
  FormatArg(std::string text) : m_value(std::move(text)) {}

  /// Appends the argument as "{i}" shows it (format empty) or as "{i:format}" shows it.
  void AppendTo(std::string& out, std::string_view format) const;

 private:
  std::variant<std::int64_t, std::uint64_t, bool, float, double, std::string> m_value;
};

/// General numeric format with up to 15 significant digits and "." as decimal separator: trailing
/// zeros dropped, scientific form ("1E+15", "1.5E-05") when the exponent is >= 15 or < -4,
/// "NaN", "Infinity", "-Infinity"; negative zero prints "0".
std::string FormatGeneral(double value);

/// Nearest int32, ties to the even number; saturates at INT32_MIN/INT32_MAX; NaN gives 0.
std::int32_t RoundHalfEvenToInt32(double value);

/// Decimal text with at least minDigits digits, zero-padded after the sign (5, 2 gives "05"; -5, 2
/// gives "-05"). minDigits below 1 counts as 1; above 255 throws FormatError.
std::string FormatZeroPadded(std::int64_t value, int minDigits);

/// Composite formatting: "{N}" is replaced by args[N], "{N:00}" by the number zero-padded to as many
/// digits as there are zeros (a text or bool argument ignores the format), "{{" and "}}" are literal
/// braces. Argument texts are copied as they are, never scanned for placeholders. Throws FormatError
/// for an index out of range, a lone brace, or any other item form (alignment, other formats).
std::string FormatComposite(std::string_view pattern, const std::vector<FormatArg>& args);

/// Whole-text decimal int32: optional blanks, optional '+' or '-', ASCII digits, optional blanks
/// (so "Stage 3" with "Stage" removed reads as 3). Throws FormatError naming the text when it is
/// not such a number or is out of range.
std::int32_t ParseInt32(std::string_view text);

/// Whole-text number in the invariant culture: optional sign, digits with an optional "." part,
/// optional exponent ("1.5", "-.5", "2E-3"), or "NaN"/"Infinity" (any case). Too large a magnitude
/// gives an infinity, too small gives zero. Throws FormatError naming the text otherwise.
double ParseDouble(std::string_view text);

/// Shortest text that reads back as the same double: "0.1", "1e+21", "-0", "inf", "nan".
std::string FormatDouble(double value);

/// Ordinal (byte-wise) tests; an empty what or prefix is found in every text.
bool Contains(std::string_view text, std::string_view what);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);

/// Removes every occurrence of what, left to right; an empty what leaves the text unchanged.
std::string RemoveAll(std::string_view text, std::string_view what);

/// Replaces every occurrence of what, left to right; inserted text is not searched again. An empty
/// what leaves the text unchanged.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with);

/// Removes leading and trailing white space: ASCII blanks, tabs and line breaks, and the Unicode
/// space and line separators (no-break space, ideographic space, ...) in UTF-8.
std::string Trim(std::string_view text);

/// ASCII letters only; other bytes (UTF-8 sequences included) stay as they are.
std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);

/// Byte-wise comparison with ASCII letters compared upper-cased.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// Negative, zero or positive like a three-way comparison, bytes compared with ASCII letters
/// upper-cased (so '_' sorts after letters).
int CompareIgnoreCase(std::string_view a, std::string_view b);

/// Splits at every ' ', keeping empty parts: "a  b" gives {"a", "", "b"}, "" gives {""}.
std::vector<std::string> SplitOnSpaces(std::string_view text);

}  // namespace engine
