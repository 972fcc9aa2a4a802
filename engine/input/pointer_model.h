#pragma once

#include <utility>
#include <vector>

#include "engine/core/math_types.h"

namespace engine {

/// The pointers of one world: the mouse and the touches, fed by the window or by a headless
/// driver, and applied once per frame so that every hook of a frame sees the same state.
///
/// The primary pointer is the mouse button, or the first finger: a pointer that goes down while
/// no other is down becomes primary and stays so until it goes up. Its edges ("went down", "went
/// up") are kept in order, so a press and a release fed between the same two frames are both
/// seen, in the frame after.
class PointerModel {
 public:
  static constexpr int kMouse = -1;
  /// Ids at or below this one are keys of keyboard play holding a control down, not fingers.
  static constexpr int kKeys = -2;

  /// One pointer as this frame sees it. Positions are screen pixels, origin bottom-left.
  struct Pointer {
    int id = kMouse;  // kMouse, or the touch's finger id
    Vec2 position;
    Vec2 pressPosition;  // where it last went down
    bool isDown = false;
    bool wentDown = false;  // during this frame's input
    bool wentUp = false;
  };
  /// A change of the primary pointer during this frame's input.
  struct Edge {
    bool down = false;  // went down; otherwise went up
    Vec2 position;
  };

  // Feeding: at any time; applied at the next frame in the order fed.
  void MouseMove(Vec2 position);
  void MouseDown(Vec2 position);
  void MouseUp(Vec2 position);
  void TouchDown(int id, Vec2 position);
  void TouchMove(int id, Vec2 position);
  /// A touch that ended or was cancelled.
  void TouchUp(int id, Vec2 position);

  /// Applies what was fed since the last call; the input system calls it at the start of a frame.
  void BeginFrame();

  enum class Kind { Move, Down, Up };
  struct Fed {
    Kind kind;
    int id;
    Vec2 position;
  };
  /// What was fed since the last frame, taken out, for a filter that feeds back what it keeps.
  std::vector<Fed> TakeFed() { return std::exchange(m_fed, {}); }
  void Feed(const Fed& fed) { m_fed.push_back(fed); }

  bool PrimaryWentDown() const;
  bool PrimaryWentUp() const;
  bool IsPrimaryDown() const { return m_primaryDown; }
  /// Where the primary pointer is (or last was); the mouse's position while nothing is down.
  Vec2 PrimaryPosition() const { return m_primaryPosition; }
  /// kMouse or a finger id; kMouse before any input.
  int PrimaryId() const { return m_primary; }
  /// Whether a mouse has reported itself (a touch screen has none).
  bool MouseSeen() const;
  /// This frame's primary edges in the order they happened.
  const std::vector<Edge>& PrimaryEdges() const { return m_edges; }
  /// Pointers that are down or went up this frame, and the mouse once it has been seen.
  const std::vector<Pointer>& Pointers() const { return m_pointers; }
  /// Some touch ended during this frame's input.
  bool AnyTouchEnded() const;
  /// Touches down now.
  int TouchCount() const;

 private:
  Pointer& Find(int id);
  bool AnyOtherDown(int id) const;

  std::vector<Fed> m_fed;
  std::vector<Pointer> m_pointers;
  std::vector<Edge> m_edges;
  int m_primary = kMouse;
  bool m_primaryDown = false;
  Vec2 m_primaryPosition;
};

}  // namespace engine
