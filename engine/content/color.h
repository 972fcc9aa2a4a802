#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// An RGBA colour, each channel a float where 0 is none and 1 is full.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  friend bool operator==(Color, Color) = default;
};

/// Reads "#RRGGBB" or "#RRGGBBAA" (hex digits in either case; alpha 1 when absent). Nullopt for
/// any other text.
std::optional<Color> ParseHexColor(std::string_view text);

/// The colours that colour text may name, in lower case: red, green, blue, white, black, yellow,
/// cyan, aqua, magenta, fuchsia, grey/gray, orange, purple, brown, lime, navy, teal, silver,
/// maroon, olive, darkblue, lightblue. Nullopt for any other name.
std::optional<Color> NamedColor(std::string_view name);

/// Reads HTML colour text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case;
/// alpha 1 when absent) or a colour's name in any letter case. Nullopt for anything else,
/// blank text included.
std::optional<Color> ParseHtmlColor(std::string_view text);

/// "#RRGGBBAA" with each channel clamped to [0, 1] and rounded to 8 bits.
std::string FormatHexColor(Color color);

}  // namespace engine
