/*
 * Converts between UTF-8 and UTF-16, putting U+FFFD in place of malformed input instead of
 * failing. Each direction decodes one code point, checks it and passes it to the append helper for
 * the other encoding. Those helpers do no checking, so they must be given only valid code points.
 */
#include "hosts/jni/utf16.h"

#include <cstdint>

namespace hosts::jni {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence that `lead` starts and the smallest code point it may carry; 0 when
// `lead` cannot start one.
int SequenceLength(unsigned char lead, char32_t& minimum) {
  if (lead < 0x80) return minimum = 0, 1;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, and 0xF5 upwards would pass U+10FFFF,
  // so these leads are refused.
  if (lead >= 0xC2 && lead <= 0xDF) return minimum = 0x80, 2;
  if (lead >= 0xE0 && lead <= 0xEF) return minimum = 0x800, 3;
  if (lead >= 0xF0 && lead <= 0xF4) return minimum = 0x10000, 4;
  return 0;
}

void AppendUtf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
    return;
  }
  // U+1F600 leaves 0xF600 here: the high ten bits, 0x3D, give 0xD83D and the low ten, 0x200, give
  // 0xDE00.
  code -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    // U+00E9 splits into 0x03 and 0x29, giving the bytes C3 A9.
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  // No sequence yields more UTF-16 units than it has bytes, so this is room enough.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    char32_t minimum = 0;
    const int length = SequenceLength(lead, minimum);
    if (length == 1) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // The mask strips the length bits from the lead: for length 3, 0x7F >> 3 is 0x0F, its four
    // payload bits.
    char32_t code = length == 0 ? 0 : lead & (0x7F >> length);
    int taken = 1;
    for (; length > 0 && taken < length && i + taken < text.size(); ++taken) {
      const auto next = static_cast<unsigned char>(text[i + taken]);
      // The byte that breaks the sequence is not taken, so it is decoded afresh as a possible
      // lead.
      if ((next & 0xC0) != 0x80) break;
      code = (code << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: E0 80 80 decodes to 0, which is below 0x800.
    const bool valid = length > 0 && taken == length && code >= minimum && code <= 0x10FFFF &&
                       !(code >= 0xD800 && code <= 0xDFFF);
    AppendUtf16(out, valid ? code : kReplacement);
    // At least one byte is taken, so the loop moves on even after a bad lead. E2 82 41 gives one
    // U+FFFD and then "A".
    i += static_cast<std::size_t>(taken);
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    char32_t code = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is 0x1F600.
      code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      // Reached by a high surrogate with no low one after it and by a low one on its own; the unit
      // that follows is still read normally.
      code = kReplacement;
    }
    AppendUtf8(out, code);
  }
  return out;
}

}  // namespace hosts::jni
