/*
 * Turns SDL mouse and touch events into pointer changes and passes such changes on to the pointer
 * model. PointerTranslator::Translate yields at most one change per event, and FeedPointer hands a
 * change to the model's mouse or touch calls. Between events the translator remembers which
 * fingers are down, so it has to see a finger's events in order.
 */
#include "engine/backend/sdl/pointer_input.h"

#include <SDL2/SDL.h>

#include "engine/input/pointer_model.h"

namespace engine::sdl {

void FeedPointer(PointerModel& pointers, const PointerInput& input) {
  using Kind = PointerInput::Kind;
  if (input.id == PointerModel::kMouse) {
    if (input.kind == Kind::Down) pointers.MouseDown(input.position);
    if (input.kind == Kind::Move) pointers.MouseMove(input.position);
    if (input.kind == Kind::Up) pointers.MouseUp(input.position);
    return;
  }
  if (input.kind == Kind::Down) pointers.TouchDown(input.id, input.position);
  if (input.kind == Kind::Move) pointers.TouchMove(input.id, input.position);
  if (input.kind == Kind::Up) pointers.TouchUp(input.id, input.position);
}

// A finger keeps its slot index while it is down, and a new one takes the lowest free slot: with
// fingers A and B on 0 and 1, lifting A lets the next finger C take 0 while B stays 1.
int PointerTranslator::FingerId(std::int64_t finger, bool down) {
  for (std::size_t i = 0; i < m_fingers.size(); ++i) {
    if (m_used[i] && m_fingers[i] == finger) return static_cast<int>(i);
  }
  // Only a press may claim a slot; a move or release of an unknown finger gives -1.
  if (!down) return -1;
  for (std::size_t i = 0; i < m_fingers.size(); ++i) {
    if (!m_used[i]) {
      m_fingers[i] = finger;
      m_used[i] = true;
      return static_cast<int>(i);
    }
  }
  m_fingers.push_back(finger);
  m_used.push_back(true);
  return static_cast<int>(m_fingers.size() - 1);
}

std::optional<PointerInput> PointerTranslator::Translate(const SDL_Event& event, Extent window, Extent screen) {
  using Kind = PointerInput::Kind;
  const auto mouseAt = [&](int x, int y) {
    return WindowToScreen({static_cast<float>(x), static_cast<float>(y)}, window, screen);
  };
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return PointerInput{Kind::Move, PointerModel::kMouse, mouseAt(event.motion.x, event.motion.y)};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return PointerInput{event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, PointerModel::kMouse,
                          mouseAt(event.button.x, event.button.y)};
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      const bool down = event.type == SDL_FINGERDOWN;
      const int id = FingerId(event.tfinger.fingerId, down);
      if (id < 0) return std::nullopt;  // a finger that went down before the window saw it
      const Kind kind = down ? Kind::Down : event.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
      // The slot is free for the next press, yet this release still carries its id.
      if (kind == Kind::Up) m_used[static_cast<std::size_t>(id)] = false;
      // SDL gives touch positions as fractions, so the window's size is not needed here.
      return PointerInput{kind, id, TouchToScreen({event.tfinger.x, event.tfinger.y}, screen)};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace engine::sdl
