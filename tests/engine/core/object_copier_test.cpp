/*
 * Checks how object trees are cloned, through ObjectCopier::Copy and through Instantiate into a
 * world. Values carry over, handles that pointed into the template must point at the matching part
 * of the copy, and handles to outside objects stay. Component types that cannot be cloned
 * faithfully raise EngineStateError.
 */
#include "engine/core/object_copier.h"

#include <gtest/gtest.h>

#include "tests/engine/core/probe.h"

namespace engine {
namespace {

using testing::Probe;
using testing::TestWorld;

class Linked : public Component {
 public:
  int value = 0;
  std::string label;
  Ref<SceneObject> target;
  Ref<Probe> probe;
  std::vector<Ref<SceneObject>> list;
};

// Can still be compiled and attached to an object; the refusal comes when a copy is attempted.
class NotCopyable : public Component {
  std::unique_ptr<int> held;  // no copy constructor
};
class CopiesAsItself : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<CopiesAsItself>(*this); }
};
class Sliced : public CopiesAsItself {};  // inherits a Clone that copies the base

TEST(ObjectCopier, DeepCopyRedirectsInternalReferences) {
  TestWorld t;
  SceneObject outside("Outside");
  SceneObject templ("Enemy");
  templ.tag = "Enemy";
  templ.transform.SetLocalPosition({1, 2, 3});
  auto body = std::make_unique<SceneObject>("Body");
  Probe& bodyProbe = body->AddComponent<Probe>();
  SceneObject& bodyRef = templ.AddChild(std::move(body));
  // The link refers to a component added after it: the copy must still point into itself.
  Linked& link = templ.AddComponent<Linked>();
  link.value = 7;
  link.label = "seven";
  link.target = Ref<SceneObject>(bodyRef);
  link.probe = Ref<Probe>(bodyProbe);
  // One target inside the template and one outside in the same list, so redirection has to be
  // decided for each element.
  link.list = {Ref<SceneObject>(templ), Ref<SceneObject>(outside)};
  auto hidden = std::make_unique<SceneObject>("Hidden");
  hidden->SetActive(false);
  templ.AddChild(std::move(hidden));

  std::vector<std::string> journal;
  // The template is in no world, so this probe journals nothing. Both entries come from its copy,
  // which shares the journal pointer and already sees the "(Clone)" name.
  templ.AddComponent<Probe>(&journal);
  SceneObject& copy = t.world.Instantiate(templ);
  EXPECT_EQ(journal, (std::vector<std::string>{"Enemy(Clone).Create", "Enemy(Clone).Enable"})) << "inside the copy call";

  EXPECT_EQ(copy.name, "Enemy(Clone)");
  EXPECT_EQ(copy.tag, "Enemy");
  EXPECT_EQ(copy.transform.LocalPosition(), (Vec3{1, 2, 3}));
  ASSERT_EQ(copy.ChildCount(), 2);
  EXPECT_FALSE(copy.ChildAt(1).ActiveSelf());
  const Linked& copied = *copy.GetComponent<Linked>();
  EXPECT_EQ(copied.value, 7);
  EXPECT_EQ(copied.label, "seven");
  EXPECT_EQ(copied.target.Get(), &copy.ChildAt(0));
  EXPECT_EQ(copied.probe.Get(), copy.ChildAt(0).GetComponent<Probe>().Get());
  EXPECT_NE(copied.probe.Get(), &bodyProbe);
  EXPECT_EQ(copied.list[0].Get(), &copy);
  EXPECT_EQ(copied.list[1].Get(), &outside) << "references outside the template stay";
  EXPECT_EQ(link.target.Get(), &bodyRef) << "the template is untouched";
}

TEST(ObjectCopier, PlacedCopyAndUncopyableTypes) {
  TestWorld t;
  SceneObject& parent = t.world.CreateObject("Parent");
  parent.transform.SetLocalPosition({5, 0, 0});
  SceneObject bullet("Bullet");
  // The position is in world space: under a parent at x = 5, world x 6 becomes local x 6 - 5 = 1.
  SceneObject& copy = t.world.Instantiate(bullet, {6, 1, 0}, {0, 0, 45}, &parent);
  EXPECT_NEAR(copy.transform.Position().x, 6, 1e-5);
  EXPECT_NEAR(copy.transform.LocalPosition().x, 1, 1e-5);
  EXPECT_NEAR(copy.transform.EulerAngles().z, 45, 1e-3);

  SceneObject bad("Bad");
  bad.AddComponent<NotCopyable>();
  EXPECT_THROW(ObjectCopier::Copy(bad), EngineStateError);
  SceneObject sliced("Sliced");
  sliced.AddComponent<Sliced>();
  // The inherited Clone returns a CopiesAsItself, so the copier has to notice that the result's
  // type differs from the source's.
  EXPECT_THROW(ObjectCopier::Copy(sliced), EngineStateError);
}

}  // namespace
}  // namespace engine
