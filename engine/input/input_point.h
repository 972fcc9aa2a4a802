#pragma once

#include <string>

#include "engine/core/math_types.h"

namespace engine {

/// Where a scripted pointer goes: a screen point, a world point seen through the main camera, or
/// the object at a path ("Stage/Stage1/Item").
struct InputPoint {
  enum class Kind { Screen, World, Object };
  Kind kind = Kind::Screen;
  Vec3 point;        // screen pixels (x, y) or a world point
  std::string path;  // for Kind::Object

  static InputPoint OnScreen(Vec2 pixels) { return {Kind::Screen, {pixels.x, pixels.y, 0}, {}}; }
  static InputPoint InWorld(Vec3 world) { return {Kind::World, world, {}}; }
  static InputPoint OnObject(std::string objectPath) { return {Kind::Object, {}, std::move(objectPath)}; }
};

}  // namespace engine
