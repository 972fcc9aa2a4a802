/*
 * Checks that a handle reads as null once its target is gone instead of dangling. A handle
 * identifies a slot by index and generation, so an object that later takes the same slot is not
 * mistaken for the old one. Testing a dead handle gives false and Get gives nullptr, while
 * dereferencing throws MissingReferenceError.
 */
#include "engine/core/ref.h"

#include <gtest/gtest.h>

#include "engine/core/engine_errors.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

using testing::Probe;
using testing::TestWorld;

TEST(Ref, ReadsNullAfterDestroyAtEndOfFrame) {
  TestWorld t;
  SceneObject& object = t.world.CreateObject("Item");
  Probe& probe = object.AddComponent<Probe>();
  Ref<SceneObject> objectRef(object);
  Ref<Probe> probeRef(probe);
  // Converted from another handle, not from the component, yet it must go null with it.
  Ref<Component> asBase = probeRef;

  t.world.Step();
  t.world.Destroy(object);
  EXPECT_TRUE(objectRef) << "destroy waits for the end of the frame";
  EXPECT_TRUE(t.world.Find("Item")) << "still findable until then";

  t.world.Step();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(asBase);
  EXPECT_TRUE(objectRef == nullptr);
  EXPECT_EQ(objectRef.Get(), nullptr);
  EXPECT_THROW(objectRef->name, MissingReferenceError);
  EXPECT_THROW(*probeRef, MissingReferenceError);
}

TEST(Ref, StaleHandleNeverReachesAReusedSlot) {
  auto first = std::make_unique<SceneObject>("first");
  Ref<SceneObject> stale(*first);
  // Copied out first, because the object cannot be asked for it after the reset.
  const HandleId oldId = first->Handle();
  first.reset();
  // Slots are reused; the generation tells the new occupant apart.
  auto second = std::make_unique<SceneObject>("second");
  // Proves that the slot really was reused; without that, the stale check below would show little.
  EXPECT_EQ(second->Handle().index, oldId.index);
  EXPECT_FALSE(stale);
  EXPECT_EQ(Ref<SceneObject>(*second)->name, "second");
}

TEST(Ref, NullAndCastBehaviour) {
  Ref<SceneObject> none;
  EXPECT_FALSE(none);
  EXPECT_TRUE(none == Ref<SceneObject>(nullptr));
  try {
    none.Deref();
    FAIL();
  } catch (const MissingReferenceError& e) {
    // The message names the target type even though this handle never had a target.
    EXPECT_NE(std::string(e.what()).find("SceneObject"), std::string::npos);
  }

  SceneObject object("o");
  Probe& probe = object.AddComponent<Probe>();
  Ref<Component> base(probe);
  EXPECT_EQ(RefCast<Probe>(base).Get(), &probe);
  struct Other : Component {};
  // The probe is not an Other, so the cast gives a null handle and does not throw.
  EXPECT_FALSE(RefCast<Other>(base));
}

// Two components that hold handles to each other: the first is declared before the second exists.
struct Partner;
// Partner is only declared at this point, so Ref must not need its size or bases just to be a
// member.
struct Holder : Component {
  Ref<Partner> partner;
};
struct Partner : Component {
  Ref<Holder> holder;
};

TEST(Ref, CanBeDeclaredBeforeItsTargetTypeIsComplete) {
  TestWorld t;
  SceneObject& object = t.world.CreateObject("Pair");
  Holder& holder = object.AddComponent<Holder>();
  Partner& partner = object.AddComponent<Partner>();
  holder.partner = partner;
  partner.holder = holder;
  EXPECT_EQ(holder.partner->holder.Get(), &holder);
}

}  // namespace
}  // namespace engine
