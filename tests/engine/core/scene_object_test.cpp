/*
 * Checks the scene tree: lookup by name, tag, path and component, moving objects between parents,
 * and the transform arithmetic that follows from it. The lookup tests share a small tree with two
 * inactive branches, which separates searches that skip inactive objects from those that see them.
 * The reparenting tests compare world and local values before and after the move. The transform
 * tests build objects without a world, since the placement arithmetic needs none.
 */
#include "engine/core/scene_object.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/core/probe.h"

namespace engine {
namespace {

using testing::Probe;
using testing::TestWorld;

class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};

// Flattens the result to names in the order found, so a comparison checks order as well as
// content. The references must all be live, because they are dereferenced.
std::vector<std::string> Names(const std::vector<Ref<SceneObject>>& objects) {
  std::vector<std::string> names;
  for (const auto& o : objects) names.push_back(o->name);
  return names;
}

// Stage{Stage1{Item, Space(inactive){Deep}}, Stage2(inactive){Item}}
struct Tree {
  TestWorld t;
  // The declaration order is the creation order: a parent must be declared before its children,
  // and siblings end up in this order.
  SceneObject& stage = t.world.CreateObject("Stage");
  SceneObject& stage1 = t.world.CreateObject("Stage1", &stage);
  SceneObject& item1 = t.world.CreateObject("Item", &stage1);
  SceneObject& space = t.world.CreateObject("Space", &stage1);
  SceneObject& deep = t.world.CreateObject("Deep", &space);
  SceneObject& stage2 = t.world.CreateObject("Stage2", &stage);
  SceneObject& item2 = t.world.CreateObject("Item", &stage2);
  Tree() {
    space.SetActive(false);
    stage2.SetActive(false);
    item1.tag = "Item";
    item2.tag = "Item";
  }
};

TEST(SceneObject, FindSeesActiveObjectsOnlyWhileChildLookupSeesAll) {
  Tree tree;
  World& w = tree.t.world;
  // Both items are active themselves, but the second sits under the inactive Stage2, so world
  // searches by name or tag find one.
  EXPECT_EQ(w.Find("Item").Get(), &tree.item1);
  EXPECT_EQ(w.FindAll("Item").size(), 1u);
  EXPECT_FALSE(w.Find("Space"));
  EXPECT_FALSE(w.Find("Deep"));
  EXPECT_EQ(w.FindAllWithTag("Item").size(), 1u);

  EXPECT_EQ(tree.stage.FindChild("Stage2").Get(), &tree.stage2);
  EXPECT_EQ(tree.stage.FindPath("Stage1/Space/Deep").Get(), &tree.deep);
  EXPECT_FALSE(tree.stage.FindPath("Stage1/Nope/Deep"));
  EXPECT_FALSE(tree.stage.FindChild("Item")) << "children only, not grandchildren";
  EXPECT_EQ(tree.stage.ChildCount(), 2);
  EXPECT_EQ(&tree.stage.ChildAt(1), &tree.stage2);
  EXPECT_THROW(tree.stage.ChildAt(2), IndexError);
  EXPECT_THROW(tree.stage.ChildAt(-1), IndexError);

  // The walk goes depth first in child order and leaves out the starting object; an inactive
  // object hides its whole subtree when only active ones are asked for.
  EXPECT_EQ(Names(tree.stage.Descendants(true)), (std::vector<std::string>{"Stage1", "Item"}));
  EXPECT_EQ(Names(tree.stage.Descendants(false)),
            (std::vector<std::string>{"Stage1", "Item", "Space", "Deep", "Stage2", "Item"}));
  EXPECT_EQ(tree.deep.Path(), "Stage/Stage1/Space/Deep");

  tree.stage2.SetActive(true);
  EXPECT_EQ(w.FindAll("Item").size(), 2u);
  tree.stage.SetActive(false);
  EXPECT_FALSE(w.Find("Item"));
  // Stage1 keeps its own flag; it is inactive through its parent.
  EXPECT_TRUE(tree.stage1.ActiveSelf());
  EXPECT_FALSE(tree.stage1.ActiveInHierarchy());
}

TEST(SceneObject, ComponentLookupHonoursInheritanceAndOrder) {
  Tree tree;
  SceneObject& o = tree.stage1;
  o.AddComponent<Other>();
  Derived& first = o.AddComponent<Derived>();
  Base& second = o.AddComponent<Base>();
  tree.deep.AddComponent<Derived>();
  tree.item1.AddComponent<Derived>();

  // A lookup by base type also matches derived types and returns the first added, here the
  // Derived. Index 1 is then the plain Base, and the unrelated Other is not counted.
  EXPECT_EQ(o.GetComponent<Base>().Get(), &first);
  EXPECT_EQ(o.GetComponents<Base>().size(), 2u);
  EXPECT_EQ(&o.GetComponentAt<Base>(1), &second);
  EXPECT_THROW(o.GetComponentAt<Base>(2), IndexError);
  EXPECT_FALSE(tree.item2.GetComponent<Base>());
  EXPECT_EQ(tree.stage.GetComponentsInChildren<Derived>().size(), 2u) << "inactive Deep skipped";
  EXPECT_EQ(tree.stage.GetComponentsInChildren<Derived>(true).size(), 3u);
  EXPECT_EQ(tree.deep.GetComponentInParent<Other>()->Object().name, "Stage1");
  EXPECT_EQ(tree.t.world.FindComponents<Derived>().size(), 2u);
}

TEST(SceneObject, ReparentKeepsWorldPlacementOrLocalValues) {
  TestWorld t;
  SceneObject& a = t.world.CreateObject("A");
  a.transform.SetLocalPosition({10, 0, 0});
  a.transform.SetLocalEulerAngles({0, 0, 90});
  a.transform.SetLocalScale({2, 2, 1});
  SceneObject& b = t.world.CreateObject("B");
  b.transform.SetPosition({12, 0, 0});

  // Keeping the world placement means solving for new local values. The world offset from A is (2,
  // 0); turned back by 90 degrees it is (0, -2), and divided by the scale of 2 it is (0, -1).
  b.SetParent(&a, true);
  const Vec3 kept = b.transform.Position();
  EXPECT_NEAR(kept.x, 12, 1e-4);
  EXPECT_NEAR(kept.y, 0, 1e-4);
  EXPECT_NEAR(b.transform.LocalPosition().y, -1, 1e-4) << "2 units right of A is 1 unit down in A's rotated, scaled space";
  EXPECT_NEAR(b.transform.LossyScale().x, 1, 1e-4);

  SceneObject& c = t.world.CreateObject("C");
  c.transform.SetLocalPosition({1, 0, 0});
  // Keeps the local values instead, so C jumps: local (1, 0) is scaled to (2, 0), turned to (0, 2)
  // and added to A's (10, 0), which gives (10, 2).
  c.SetParent(&a, false);
  const Vec3 moved = c.transform.Position();
  EXPECT_NEAR(moved.x, 10, 1e-4);
  EXPECT_NEAR(moved.y, 2, 1e-4);

  EXPECT_EQ(a.ChildCount(), 2);
  // The order was B, C and becomes C, B.
  b.SetAsLastSibling();
  EXPECT_EQ(a.ChildAt(1).name, "B");
  EXPECT_EQ(b.SiblingIndex(), 1);
  // B is a child of A, so this would close a loop in the tree.
  EXPECT_THROW(a.SetParent(&b), EngineStateError);
}

TEST(SceneObject, ReparentUnderInactiveParentDeactivates) {
  TestWorld t;
  std::vector<std::string> journal;
  SceneObject& hidden = t.world.CreateObject("Hidden");
  hidden.SetActive(false);
  SceneObject& x = t.world.CreateObject("X");
  x.AddComponent<Probe>(&journal);
  x.SetParent(&hidden);
  EXPECT_FALSE(x.ActiveInHierarchy());
  x.SetParent(nullptr);
  EXPECT_TRUE(x.ActiveInHierarchy());
  // Moving under an inactive parent and back out disables and enables the component without
  // creating it again.
  EXPECT_EQ(journal, (std::vector<std::string>{"X.Create", "X.Enable", "X.Disable", "X.Enable"}));
}

TEST(Transform, EulerRotationsAboutTheVerticalAxis) {
  SceneObject o;
  o.transform.SetEulerAngles({0, 180, 0});
  const Vec3 right = o.transform.Right();
  EXPECT_NEAR(right.x, -1, 1e-5);
  const Vec3 e = o.transform.EulerAngles();
  EXPECT_NEAR(e.y, 180, 1e-3);
  // Read back as 350 and not as the equal turn of -10 degrees.
  o.transform.SetEulerAngles({0, 0, 350});
  EXPECT_NEAR(o.transform.EulerAngles().z, 350, 1e-3);
  // Moves along the object's own right axis, so one unit adds cos(350°), about 0.985, to x.
  o.transform.Translate({1, 0, 0});
  EXPECT_NEAR(o.transform.Position().x, std::cos(350 * 3.14159265 / 180), 1e-4);
}

TEST(Transform, TurningRoundAboutItsOwnAxisThenWalkingAlongItsLeft) {
  SceneObject parent("Enemy");
  SceneObject& walker = parent.AddChild(std::make_unique<SceneObject>("Walker"));
  // Before the half turn, the walker's right is therefore the world's (0, 1) and its up the
  // world's (-1, 0). Turning about its own up flips right to (0, -1) and leaves up alone.
  parent.transform.SetEulerAngles({0, 0, 90});
  walker.transform.SetLocalPosition({2, 0, 0});

  walker.transform.Rotate({0, 180, 0});
  // Its own vertical axis is the parent's turned one, so it now faces the other way along it.
  const Vec3 right = walker.transform.Right();
  EXPECT_NEAR(right.x, 0, 1e-5);
  EXPECT_NEAR(right.y, -1, 1e-5);
  const Vec3 up = walker.transform.Up();
  EXPECT_NEAR(up.x, -1, 1e-5);

  const Vec3 before = walker.transform.Position();
  // Right is (0, -1) by now, so -0.5 along it raises world y by 0.5.
  walker.transform.Translate({-0.5f, 0, 0});  // its own left
  const Vec3 after = walker.transform.Position();
  EXPECT_NEAR(after.x - before.x, 0, 1e-5);
  EXPECT_NEAR(after.y - before.y, 0.5f, 1e-5);

  // A quarter turn about the world's z takes right from (0, -1) to (1, 0).
  walker.transform.Rotate({0, 0, 90}, false);  // about the world's z
  EXPECT_NEAR(walker.transform.Right().x, 1, 1e-5);
  walker.transform.Rotate({0, 180, 0});
  walker.transform.Rotate({0, 180, 0});
  EXPECT_NEAR(walker.transform.Right().x, 1, 1e-5) << "two half turns bring it back";
}

}  // namespace
}  // namespace engine
