#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace framework {

/// What the launcher offers the host bridges that templates bring along (the end-quiz handler):
/// the host's game data, the files packaged with the player, and the host's event channel. The
/// launcher's `Manager`, on the object "Manager", is the one implementation; templates find it
/// there without knowing the launcher.
class LauncherServices : public engine::Component {
 public:
  /// The host parameter "gameDataJSON" as the launcher read it at start ("" when absent).
  virtual const std::string& GameDataJSON() const = 0;
  /// Starts copying the named files from the player's packaged folder to its writable data
  /// folder and returns where each copy will be (an absolute path), in order. A name that would
  /// leave the folder is refused (logged) and its path left empty.
  virtual std::vector<std::string> CopyPackagedFiles(const std::vector<std::string>& names) = 0;
  /// A tracking event for the host: the Android activity's method with one string (nothing on
  /// other platforms).
  virtual void TrackGameEvent(std::string_view androidMethodName, const std::string& message) = 0;
};

}  // namespace framework
