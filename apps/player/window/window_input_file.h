#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/sdl_window.h"

namespace player {

/// A made-up window event and the frame of play it comes before (0: the game scene's first).
struct ScheduledInput {
  std::size_t frame = 0;
  engine::sdl::WindowInput input;
};

/// Reads made-up window input: a JSON array, in frame order, of
///   {"frame": N, "mouseDown"|"mouseMove"|"mouseUp": [x, y]},
///   {"frame": N, "fingerDown"|"fingerMove"|"fingerUp": {"finger": F, "at": [x, y]}},
///   {"frame": N, "key": "Tab"|"ShiftTab"|"Left"|"Right"|"Up"|"Down"|"Enter"|"Space"|"Escape"},
///   {"frame": N, "close": true}
/// with points in window points from the top-left corner. Throws std::runtime_error naming the
/// entry that is wrong.
std::vector<ScheduledInput> ParseWindowInput(std::string_view text);

}  // namespace player
