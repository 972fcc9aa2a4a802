#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/input/input_point.h"

namespace engine {

class SceneObject;
class World;

/// Scripted input of the primary pointer, as the mouse or as one finger, for tests and headless
/// runs. Press, move and release feed the world's pointer model, so their hooks run during the
/// next frame; a drag runs the frames itself.
class InputDriver {
 public:
  enum class Device { Mouse, Touch };

  explicit InputDriver(World& world, Device device = Device::Mouse);

  /// The object a path names: from a root of the active or the persistent scene, or a lone name
  /// searched among the active objects; null when none.
  static Ref<SceneObject> FindByPath(World& world, std::string_view path);

  /// The point in screen pixels. A world point is seen through the main camera; an object path
  /// gives a point inside the object's first collider with a shape, or the object's position
  /// when it has none. Logs an error and gives nothing when the path names no object or there is
  /// no main camera to see a world point through.
  std::optional<Vec2> Resolve(const InputPoint& at) const;
  /// Moves to the point and goes down there. False when the point cannot be resolved.
  bool Press(const InputPoint& at);
  /// Moves to the point. False when the point cannot be resolved.
  bool Move(const InputPoint& to);
  /// Moves to the point in `frames` equal steps, running one frame after each step (none when
  /// `frames` is 0: it only moves), and ends early once `stop` returns true (checked before each
  /// step). False, with nothing done, when the point cannot be resolved.
  bool Drag(const InputPoint& to, int frames, const std::function<bool()>& stop = {});
  /// Goes up where the pointer is.
  void Release();
  /// Runs `frames` frames.
  void Wait(int frames);

  Vec2 Position() const { return m_position; }
  bool IsDown() const { return m_down; }

 private:
  World& m_world;
  Device m_device;
  Vec2 m_position;
  bool m_down = false;
};

}  // namespace engine
