/*
 * Converts the host's texts into mode flags and a scan interval, and the flags back into text.
 * `Parse` and `Text` share one table of words and flags, so a list written by one can be read by
 * the other.
 */
#include "engine/core/access_modes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/text_format.h"
#include "engine/core/world.h"

namespace engine {

namespace {

struct ModeName {
  const char* name;
  bool AccessModes::*flag;
};

// The order here is the order of the words in `Text`. A new flag needs a row here and a place in
// `Any()`.
constexpr ModeName kModes[] = {{"untimed", &AccessModes::untimed},
                               {"tapTap", &AccessModes::tapTap},
                               {"keyboard", &AccessModes::keyboard},
                               {"switch", &AccessModes::switchScan},
                               {"captions", &AccessModes::captions}};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

AccessModes AccessModes::Parse(std::string_view list, std::vector<std::string>* unknown) {
  AccessModes modes;
  while (!list.empty()) {
    const auto comma = list.find(',');
    // Without a comma, `find` gives npos and `substr` takes all that is left.
    const std::string_view word = Trimmed(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    // Skips the gaps in lists such as "tapTap,,captions".
    if (word.empty()) continue;
    bool known = false;
    for (const ModeName& mode : kModes) {
      if (word == mode.name) {
        modes.*mode.flag = true;
        known = true;
      }
    }
    if (!known && unknown) unknown->emplace_back(word);
  }
  // This order matters: "switch" alone turns on keyboard, which then turns on tapTap.
  if (modes.switchScan) modes.keyboard = true;  // the scan moves the keyboard's focus
  if (modes.keyboard) modes.tapTap = true;     // the focus carries drag items by taps
  return modes;
}

// Implied modes are written too: "switch" parsed comes back as "tapTap,keyboard,switch".
std::string AccessModes::Text() const {
  std::string text;
  for (const ModeName& mode : kModes) {
    if (!(this->*mode.flag)) continue;
    if (!text.empty()) text += ',';
    text += mode.name;
  }
  return text;
}

double AccessModes::ReadScanSeconds(std::string_view text, std::string& warning) {
  const std::string_view trimmed = Trimmed(text);
  if (trimmed.empty()) return kScanSeconds;
  double seconds = 0;
  try {
    seconds = ParseDouble(trimmed);
  } catch (const FormatError&) {
    // NaN sends unreadable text down the same path as infinite numbers. It must be caught before
    // the clamp, which would let NaN through.
    seconds = std::numeric_limits<double>::quiet_NaN();
  }
  if (!std::isfinite(seconds)) {
    warning = "scanSeconds '" + std::string(text) + "' is not a number of seconds; scanning every " + FormatDouble(kScanSeconds) + " s";
    return kScanSeconds;
  }
  const double clamped = std::clamp(seconds, kFastestScan, kSlowestScan);
  // Exact comparison works because `clamp` returns an in-range value unchanged; 0.2 becomes 0.5
  // and sets the warning. Otherwise `warning` is left as it was.
  if (clamped != seconds) {
    warning = "scanSeconds " + FormatDouble(seconds) + " is outside " + FormatDouble(kFastestScan) + " to " +
              FormatDouble(kSlowestScan) + "; scanning every " + FormatDouble(clamped) + " s";
  }
  return clamped;
}

AccessModes& AccessModes::Of(World& world) { return world.State<AccessModes>(); }

}  // namespace engine
