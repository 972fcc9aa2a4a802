/*
 * Compares and lower-cases text by ASCII rules, and decodes UTF-8 so that blanks and quoted
 * characters are handled whole rather than byte by byte. BlankLength and CharacterAt both rely on
 * Utf8Length, which answers 0 for a malformed sequence. Neither checks `pos`, so it must lie
 * inside the text.
 */
#include "expressions/character_classes.h"

#include <algorithm>
#include <cstdint>

namespace expressions {
namespace {

bool InRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// Length of the valid UTF-8 sequence at pos (well-formed byte ranges only: no overlong forms,
// no surrogates, nothing above U+10FFFF), or 0.
std::size_t Utf8Length(std::string_view text, std::size_t pos, char32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  const std::size_t left = text.size() - pos;
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  // Only the second byte's range depends on the lead byte; the bytes after it accept the full 0x80
  // to 0xBF.
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
  } else {
    return 0;
  }
  // The length test comes first, so a sequence cut off by the end of the text gives 0 before
  // byte(1) is read.
  if (left < length || !InRange(byte(1), secondLow, secondHigh)) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!InRange(byte(i), 0x80, 0xBF)) return 0;
  }
  // The mask keeps the lead's payload bits: for length 3 it is 0x0F, so E2 80 83 starts as 2,
  // becomes 0x80 and ends as 0x2003.
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (byte(i) & 0x3F);
  codePoint = value;
  return length;
}

bool IsUnicodeWhiteSpace(char32_t c) {
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

int CompareIgnoreCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Compared as unsigned bytes, so non-ASCII bytes sort after ASCII even where char is signed.
    const auto x = static_cast<unsigned char>(ToLowerAscii(a[i]));
    const auto y = static_cast<unsigned char>(ToLowerAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

std::string ToLowerCopy(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = ToLowerAscii(c);
  return lower;
}

std::size_t BlankLength(std::string_view text, std::size_t pos) {
  const char c = text[pos];
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (static_cast<unsigned char>(c) < 0x80) return 0;
  char32_t codePoint = 0;
  const std::size_t length = Utf8Length(text, pos, codePoint);
  return length != 0 && IsUnicodeWhiteSpace(codePoint) ? length : 0;
}

std::string CharacterAt(std::string_view text, std::size_t pos) {
  char32_t codePoint = 0;
  const std::size_t length = Utf8Length(text, pos, codePoint);
  if (length == 0) return "\xEF\xBF\xBD";
  return std::string(text.substr(pos, length));
}

}  // namespace expressions
