#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/backend/sdl/window_coordinates.h"
#include "engine/core/math_types.h"

union SDL_Event;

namespace engine {
class PointerModel;
}

namespace engine::sdl {

/// One pointer change in the engine's terms: the mouse (`PointerModel::kMouse`) or a finger with
/// a small id, at screen pixels (origin bottom-left).
struct PointerInput {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Move;
  int id = -1;
  Vec2 position;
};

/// Feeds one change to the pointer model.
void FeedPointer(PointerModel& pointers, const PointerInput& input);

/// Turns SDL's mouse and touch events into pointer changes. Only the left mouse button presses;
/// the mouse events SDL makes up from touches (and the touches it makes up from the mouse) are
/// left out, so a finger is seen once. Fingers get ids 0, 1, 2… in the order they went down,
/// reused once up.
class PointerTranslator {
 public:
  /// The change an event stands for, if any; `window` is the window's size in points and
  /// `screen` the drawable's in pixels.
  std::optional<PointerInput> Translate(const SDL_Event& event, Extent window, Extent screen);

 private:
  int FingerId(std::int64_t finger, bool down);

  std::vector<std::int64_t> m_fingers;  // SDL's finger id, indexed by the engine's
  std::vector<bool> m_used;             // the engine's id is taken by a finger that is down
};

}  // namespace engine::sdl
