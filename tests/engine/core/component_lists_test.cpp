/*
 * Checks the per-type lists of live components that a world hands out. Marker is both a component
 * and a Labelled, so one object can be looked up through its class and through an interface that
 * is no component itself. Names and Labels read the two lists afresh on each call, and the tests
 * compare them after changes to the hierarchy, to enabled state and to the loaded scene. Order is
 * part of the contract: parents before their children, siblings in order, persistent objects last.
 */
#include "engine/core/component_lists.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

#include "tests/engine/core/probe.h"

namespace engine {
namespace {

class Labelled {
 public:
  virtual ~Labelled() = default;
  virtual std::string Label() const = 0;
};

class Marker : public Component, public Labelled {
 public:
  std::string Label() const override { return Object().name; }
};

class Plain : public Component {};

// Fetches the list anew on each call, so it shows the current state. An object with two Markers
// appears twice.
std::vector<std::string> Names(World& world) {
  std::vector<std::string> names;
  for (Marker& marker : world.Live<Marker>()) names.push_back(marker.Object().name);
  return names;
}

std::vector<std::string> Labels(World& world) {
  std::vector<std::string> labels;
  for (Labelled& labelled : world.Live<Labelled>()) labels.push_back(labelled.Label());
  return labels;
}

// Runs one world through a chain of changes, each step starting from the state the previous one
// left, so the steps cannot be reordered or dropped without new expected lists.
TEST(ComponentLists, HoldTheLiveComponentsOfATypeInHierarchyOrderThroughEveryChange) {
  testing::TestWorld t;
  World& world = t.world;
  SceneObject& a = world.CreateObject("A");
  a.AddComponent<Marker>();
  SceneObject& b = world.CreateObject("B");
  b.AddComponent<Plain>();
  b.AddComponent<Marker>();
  SceneObject& c = world.CreateObject("C", &a);
  c.AddComponent<Marker>();
  SceneObject& kept = world.CreateObject("Kept");
  kept.AddComponent<Marker>();
  // Kept is created before Late but listed after it, because a persistent object comes after those
  // of the scene. Likewise C is created after B but comes first, being a child of A.
  world.MarkPersistent(kept);
  world.CreateObject("Late").AddComponent<Marker>();
  ASSERT_EQ(Names(world), (std::vector<std::string>{"A", "C", "B", "Late", "Kept"}));

  struct Step {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> expected;
  };
  // Moving C under B turns A, C, B into A, B, C. Making A the last sibling then puts it behind
  // Late, yet still ahead of the persistent Kept. A second Marker on B gives B twice, and
  // destroying one leaves the other in place.
  const std::vector<Step> steps = {
      {"disabled component", [&] { b.GetComponent<Marker>()->SetEnabled(false); }, {"A", "C", "Late", "Kept"}},
      {"enabled again", [&] { b.GetComponent<Marker>()->SetEnabled(true); }, {"A", "C", "B", "Late", "Kept"}},
      {"inactive parent", [&] { a.SetActive(false); }, {"B", "Late", "Kept"}},
      {"active again", [&] { a.SetActive(true); }, {"A", "C", "B", "Late", "Kept"}},
      {"moved under another parent", [&] { c.SetParent(&b); }, {"A", "B", "C", "Late", "Kept"}},
      {"made last sibling", [&] { a.SetAsLastSibling(); }, {"B", "C", "Late", "A", "Kept"}},
      {"component added", [&] { b.AddComponent<Marker>(); }, {"B", "B", "C", "Late", "A", "Kept"}},
      {"object destroyed", [&] {
         world.Destroy(*world.Find("Late"));
         // The list is read only after a step, which lets the requested destruction take effect.
         world.Step();
       }, {"B", "B", "C", "A", "Kept"}},
      {"component destroyed", [&] {
         world.Destroy(*b.GetComponent<Marker>());
         world.Step();
       }, {"B", "C", "A", "Kept"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    EXPECT_EQ(Names(world), step.expected);
    // An interface the class implements has its own list, in the same order.
    EXPECT_EQ(Labels(world), step.expected);
  }
  EXPECT_TRUE(world.Live<Plain>().size() == 1);
}

// A list already read is a snapshot: adding Three and disabling One changes what the next read
// returns but neither the size nor the contents of the earlier one.
TEST(ComponentLists, AReadStaysAsItWasWhileTheListChangesAndTheSceneGoesAway) {
  testing::TestWorld t;
  World& world = t.world;
  for (const char* name : {"One", "Two"}) world.CreateObject(name).AddComponent<Marker>();
  const LiveComponents<Marker> before = world.Live<Marker>();
  world.CreateObject("Three").AddComponent<Marker>();
  world.Find("One")->GetComponent<Marker>()->SetEnabled(false);
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before[0].Object().name, "One");
  EXPECT_EQ(Names(world), (std::vector<std::string>{"Two", "Three"}));

  // A new scene: the old one's components are gone from the list, not left behind in it.
  auto next = std::make_unique<Scene>("Next");
  // Four is added while the scene is still detached and enters the list only when the world loads
  // that scene.
  next->CreateObject("Four").AddComponent<Marker>();
  world.LoadScene(std::move(next));
  EXPECT_EQ(Names(world), (std::vector<std::string>{"Four"}));
}

// IsOf judges by class alone. The disabled Marker is still a Labelled although the live list for
// Labelled is empty.
TEST(ComponentLists, TellTheClassOfAComponentWhetherLiveOrNot) {
  testing::TestWorld t;
  SceneObject& object = t.world.CreateObject("Object");
  Marker& marker = object.AddComponent<Marker>();
  Plain& plain = object.AddComponent<Plain>();
  marker.SetEnabled(false);
  EXPECT_TRUE(t.world.IsOf<Labelled>(marker));
  EXPECT_FALSE(t.world.IsOf<Labelled>(plain));
  EXPECT_TRUE(t.world.Live<Labelled>().empty());
}

}  // namespace
}  // namespace engine
