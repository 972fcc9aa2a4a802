#pragma once

namespace engine {

class World;

/// An engine subsystem that takes part in every frame (physics, input, rendering, audio). Each
/// phase runs through the dispatcher, so a failing system logs and the frame goes on.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual const char* Name() const = 0;
  /// After main-thread tasks, before start hooks (input polling).
  virtual void EarlyFrame(World& world) { (void)world; }
  /// After start hooks (fixed physics steps and their contact hooks).
  virtual void Physics(World& world) { (void)world; }
  /// After physics, before frame hooks (pointer hooks).
  virtual void Input(World& world) { (void)world; }
  /// After frame hooks, delayed calls and routines (drawing, audio).
  virtual void LateFrame(World& world) { (void)world; }
};

}  // namespace engine
