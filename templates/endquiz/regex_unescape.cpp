/*
 * Replaces backslash escapes in a text by the characters they stand for, writing numeric codes as
 * UTF-8. RegexUnescape goes through the input once, copies ordinary bytes unchanged and uses the
 * helpers for hex digits and encoding. A malformed or unknown escape throws a FormatError that
 * gives its byte position.
 */
#include "templates/endquiz/regex_unescape.h"

#include <cstdint>

#include "engine/core/text_format.h"

namespace endQuizBattleHandler {

namespace {

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;  // a lone surrogate has no UTF-8 form
  // Chooses one to four bytes by the size of the code. For 0xE9 the two-byte form gives 0xC0 | 3 =
  // 0xC3 and 0x80 | 0x29 = 0xA9.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

[[noreturn]] void Fail(std::string_view text, std::size_t at, const char* what) {
  throw engine::FormatError(std::string(what) + " at byte " + std::to_string(at) + " of \"" +
                            std::string(text.substr(0, 120)) + (text.size() > 120 ? "…" : "") + "\"");
}

// The value of `digits` hex digits at `at`, which must all be there.
std::uint32_t Hex(std::string_view text, std::size_t at, int digits) {
  std::uint32_t value = 0;
  for (int i = 0; i < digits; ++i) {
    const std::size_t where = at + static_cast<std::size_t>(i);
    const int digit = where < text.size() ? HexDigit(text[where]) : -1;
    if (digit < 0) Fail(text, at - 2, "an escape needs hex digits");
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

}  // namespace

std::string RegexUnescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 >= text.size()) Fail(text, i, "a backslash ends the text");
    const char e = text[i + 1];
    // From here `i` is just past the escape letter, which is why the errors below point to i - 2.
    i += 2;
    switch (e) {
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'e': out += '\x1B'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'v': out += '\v'; break;
      case 'x':
        AppendUtf8(out, Hex(text, i, 2));
        i += 2;
        break;
      case 'u': {
        std::uint32_t code = Hex(text, i, 4);
        i += 4;
        // The length test makes room for a whole second escape before it is read. If that one is
        // no low surrogate, `i` stays put: the first half becomes U+FFFD and the second escape is
        // read in the next round.
        if (code >= 0xD800 && code <= 0xDBFF && i + 6 <= text.size() && text[i] == '\\' && text[i + 1] == 'u') {
          const std::uint32_t low = Hex(text, i + 2, 4);
          if (low >= 0xDC00 && low <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            i += 6;
          }
        }
        AppendUtf8(out, code);
        break;
      }
      case 'c': {
        const char letter = i < text.size() ? text[i] : '\0';
        if (!((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z'))) {
          Fail(text, i - 2, "\\c needs a letter");
        }
        // Keeps the low five bits, so upper and lower case agree: "\cA" and "\ca" both give 1.
        out += static_cast<char>(letter & 0x1F);
        ++i;
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          std::uint32_t value = static_cast<std::uint32_t>(e - '0');
          // Takes up to two more octal digits: "\101" is 65, the letter A. Three digits can pass
          // one byte, so "\777" (511) is cut to 255 below.
          for (int more = 0; more < 2 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++more, ++i) {
            value = value * 8 + static_cast<std::uint32_t>(text[i] - '0');
          }
          AppendUtf8(out, value & 0xFF);
        } else if (IsWordCharacter(e)) {
          Fail(text, i - 2, (std::string("unrecognised escape \\") + e).c_str());
        } else {
          out += e;  // "\<", "\"", "\\" and any non-ASCII byte stand for themselves
        }
    }
  }
  return out;
}

}  // namespace endQuizBattleHandler
