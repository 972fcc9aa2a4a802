#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace expressions {

/// ASCII letter test; names and unit abbreviations are plain ASCII.
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

constexpr char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

/// Ordinal comparison ignoring ASCII case: negative, zero or positive like strcmp.
int CompareIgnoreCase(std::string_view a, std::string_view b);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Copy with ASCII letters lower-cased; other bytes unchanged.
std::string ToLowerCopy(std::string_view text);

/// Length in bytes of the white-space character at `pos` (ASCII or UTF-8 encoded Unicode
/// white space), 0 when the character there is not white space.
std::size_t BlankLength(std::string_view text, std::size_t pos);

/// The whole character starting at `pos`: one byte for ASCII, the full sequence for valid UTF-8,
/// U+FFFD for a byte that starts no valid sequence (so messages stay valid UTF-8).
std::string CharacterAt(std::string_view text, std::size_t pos);

}  // namespace expressions
