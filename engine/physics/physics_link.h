#pragma once

namespace engine {

class PhysicsSystem;

/// Where a body or collider is registered with its world's physics. A copy is not registered:
/// copying a component copies its fields, never its place in a physics world.
struct PhysicsLink {
  PhysicsSystem* system = nullptr;
  int record = -1;

  PhysicsLink() = default;
  PhysicsLink(const PhysicsLink&) {}
  PhysicsLink& operator=(const PhysicsLink&) { return *this; }
  void Reset() {
    system = nullptr;
    record = -1;
  }
  void Set(PhysicsSystem& to, int index) {
    system = &to;
    record = index;
  }
  bool IsLinked() const { return system != nullptr; }
};

}  // namespace engine
