#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

/// The ways of playing a host may ask for, one word each in a comma-separated list (the host
/// parameter "accessModes"). None is on unless asked for: an absent or empty list plays as before.
///   untimed   stage countdowns do not run and no time-out is counted
///   tapTap    a tap on a draggable item picks it up, a tap on a target puts it there
///   keyboard  a focus ring over the active stage, moved by Tab and the arrows, Enter or Space taps
///             (implies tapTap)
///   switch    one-switch scanning: the keyboard focus steps on by itself every `scanSeconds`
///             and the switch taps what it is on (implies keyboard)
///   captions  instruction and feedback sounds show their text while they play
struct AccessModes {
  bool untimed = false;
  bool tapTap = false;
  bool keyboard = false;
  bool switchScan = false;
  bool captions = false;
  double scanSeconds = kScanSeconds;  // between two steps of the scan

  static constexpr double kScanSeconds = 1.5;
  static constexpr double kFastestScan = 0.5;
  static constexpr double kSlowestScan = 10;

  /// Reads the list; words it does not know go to `unknown` (spaces around words are ignored).
  static AccessModes Parse(std::string_view list, std::vector<std::string>* unknown = nullptr);
  /// The list `Parse` reads back, in the order above; "" when none is on.
  std::string Text() const;
  bool Any() const { return untimed || tapTap || keyboard || switchScan || captions; }

  /// Reads the host's "scanSeconds": a number, clamped to kFastestScan..kSlowestScan; "" is the
  /// default. Anything else is the default, and `warning` says why (also when a number was clamped).
  static double ReadScanSeconds(std::string_view text, std::string& warning);

  /// The modes of the running player (none until the launcher reads them).
  static AccessModes& Of(World& world);
};

}  // namespace engine
