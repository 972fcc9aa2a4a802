/*
 * Converts between colour text and four float channels. Text that starts with '#' is read digit by
 * digit into bytes that are divided by 255; other text is lower-cased and looked up in a fixed
 * table. The HTML parser hands the long hex forms to the strict parser and reads the one-digit
 * forms itself. Text that does not fit gives nullopt, and formatting goes the other way, through
 * 8-bit channels.
 */
#include "engine/content/color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamping before rounding keeps the result in 0..255, so FormatHexColor can index its digits with
// both halves of it. A channel of 0.5 gives 127.5, which lround takes to 128, written "80".
int Channel8(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // The length is 7 or 9 here, so i ends at 2 or 3 and the last index read is 6 or 8. With 7
  // characters the fourth channel keeps its 1.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int high = HexDigit(text[1 + i * 2]);
    const int low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> NamedColor(std::string_view name) {
  static const std::pair<std::string_view, Color> kNames[] = {
      {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},        {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},           {"yellow", {1, 1, 0, 1}},
      {"cyan", {0, 1, 1, 1}},          {"aqua", {0, 1, 1, 1}},            {"magenta", {1, 0, 1, 1}},
      {"fuchsia", {1, 0, 1, 1}},       {"grey", {0.5f, 0.5f, 0.5f, 1}},   {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"orange", {1, 0.647f, 0, 1}},   {"purple", {0.5f, 0, 0.5f, 1}},    {"brown", {0.647f, 0.165f, 0.165f, 1}},
      {"lime", {0, 1, 0, 1}},          {"navy", {0, 0, 0.5f, 1}},         {"teal", {0, 0.5f, 0.5f, 1}},
      {"silver", {0.753f, 0.753f, 0.753f, 1}}, {"maroon", {0.5f, 0, 0, 1}}, {"olive", {0.5f, 0.5f, 0, 1}},
      {"darkblue", {0, 0, 0.627f, 1}}, {"lightblue", {0.678f, 0.847f, 0.902f, 1}}};
  // The match is exact, so callers pass lower case; "Red" is not found here.
  for (const auto& [key, color] : kNames) {
    if (key == name) return color;
  }
  return std::nullopt;
}

std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] != '#') {
    std::string lower(text);
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII bytes; hence the cast to unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return NamedColor(lower);
  }
  if (text.size() == 7 || text.size() == 9) return ParseHexColor(text);
  if (text.size() != 4 && text.size() != 5) return std::nullopt;
  // One digit a channel stands for that digit twice: "#F80" is "#FF8800".
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1; i < text.size(); ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) return std::nullopt;
    channels[i - 1] = static_cast<float>(digit * 17) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string FormatHexColor(Color color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  for (const float channel : {color.r, color.g, color.b, color.a}) {
    const int value = Channel8(channel);
    out += kDigits[value / 16];
    out += kDigits[value % 16];
  }
  return out;
}

}  // namespace engine
