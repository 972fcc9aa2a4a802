#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body_2d.h"
#include "tests/engine/core/probe.h"

namespace engine::testing {

/// Records the contact hooks of its object as "+Other" (begin), "=Other" (stay) and "-Other"
/// (end), and can run an action inside any of them.
class ContactProbe : public Component {
 public:
  std::vector<std::string> events;
  std::function<void(ContactProbe&, char kind, SceneObject& other)> onContact;

  /// The events with runs of equal ones folded: "+Space", "=Space*", "-Space".
  std::string Summary() const {
    std::string out;
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (i > 0 && events[i] == events[i - 1]) {
        if (out.back() != '*') out += '*';
        continue;
      }
      if (!out.empty()) out += ' ';
      out += events[i];
    }
    return out;
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }

 protected:
  void OnContactBegin(SceneObject& other) override { Record('+', other); }
  void OnContactStay(SceneObject& other) override { Record('=', other); }
  void OnContactEnd(SceneObject& other) override { Record('-', other); }

 private:
  void Record(char kind, SceneObject& other) {
    events.push_back(std::string(1, kind) + other.name);
    if (onContact) onContact(*this, kind, other);
  }
};

/// A quiet test world with physics without gravity, stepping once per frame (50 Hz frames).
struct PhysicsWorld : TestWorld {
  PhysicsSystem& physics;

  explicit PhysicsWorld(PhysicsOptions options = WithoutGravity())
      : physics(world.AddSystem(std::make_unique<PhysicsSystem>(world, options))) {}

  static PhysicsOptions WithoutGravity() {
    PhysicsOptions options;
    options.gravity = {0, 0};
    options.fixedStep = 1.0 / 60.0;
    return options;
  }

  /// An object at (x, y) with a box collider of `size`.
  SceneObject& Box(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
    SceneObject& object = world.CreateObject(name);
    object.transform.SetPosition({at.x, at.y, 0});
    object.AddComponent<BoxCollider2D>().SetSize(size);
    return object;
  }
  /// Adds a body of `type` before the object's other components run their next step.
  static RigidBody2D& AddBody(SceneObject& object, BodyType type) {
    auto body = std::make_unique<RigidBody2D>();
    body->bodyType = type;
    body->gravityScale = 0;
    return static_cast<RigidBody2D&>(object.AddComponent(std::move(body)));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
};

}  // namespace engine::testing
