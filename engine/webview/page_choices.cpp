/*
 * Translates between the view and the page's choice bridge: a count message is parsed into a
 * number, and marks and clicks become script text. The functions hold no state and do not check
 * the index.
 */
#include "engine/webview/page_choices.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::string_view kCountPrefix = "playerChoices:";

int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::optional<int> ChoiceCountIn(const std::string& message) {
  if (!message.starts_with(kCountPrefix)) return std::nullopt;
  const std::string_view digits = std::string_view(message).substr(kCountPrefix.size());
  // Four digits reach at most 9999, so the sum below cannot overflow; "playerChoices:12" goes 1,
  // then 12.
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int count = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    count = count * 10 + (c - '0');
  }
  return count;
}

std::string MarkChoiceScript(int index, int width, const Color& color) {
  const std::string colour = "rgb(" + std::to_string(Channel(color.r)) + "," + std::to_string(Channel(color.g)) + "," +
                             std::to_string(Channel(color.b)) + ")";
  // The && ends the script quietly where window.playerChoices is undefined.
  return "window.playerChoices&&playerChoices.mark(" + std::to_string(index) + "," + std::to_string(width) + ",'" + colour +
         "')";
}

std::string ClickChoiceScript(int index) {
  return "window.playerChoices&&playerChoices.click(" + std::to_string(index) + ")";
}

}  // namespace engine
