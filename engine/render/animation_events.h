#pragma once

#include <string>

namespace engine {

class SceneObject;

/// How many times a play from `from` to `to` seconds (unwrapped, so past the end of a looping
/// animation) passes `eventTime` of an animation `length` seconds long: inside (from, to], or
/// [from, to] with `fromStart` (the play has just begun). Once at most without `loop`.
int TimesPassed(float eventTime, float from, float to, bool fromStart, float length, bool loop);

/// Calls `method` with `argument` on every component of `object` whose method table has it,
/// each through the dispatcher; false when none has it.
bool CallAnimationEvent(SceneObject& object, const std::string& method, const std::string& argument);

}  // namespace engine
