/*
 * Checks that an exception thrown by a component hook or a posted task is caught, logged with its
 * origin and kept from stopping anything else. Thrower fails in each hook it overrides while a
 * Probe beside it writes a journal of its own hooks. The tests then read the log by index, so the
 * order of the entries matters too.
 */
#include "engine/core/dispatcher.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/engine/core/probe.h"

namespace engine {
namespace {

using testing::Probe;
using testing::TestWorld;

class Thrower : public Component {
 public:
  int frames = 0;

 protected:
  void OnFrame() override {
    // Counted before the throw, so frames shows how often the hook was entered, not how often it
    // finished.
    ++frames;
    Ref<SceneObject> missing = Object().FindChild("Nope");
    missing->name = "x";  // throws MissingReferenceError
  }
  void OnStart() override { (void)Object().ChildAt(5); }  // throws IndexError
};

TEST(Dispatcher, ThrowingHookNeitherStopsTheFrameNorOtherComponents) {
  TestWorld t;
  std::vector<std::string> journal;
  SceneObject& parent = t.world.CreateObject("Stage");
  auto& thrower = t.world.CreateObject("Bad", &parent).AddComponent<Thrower>();
  t.world.CreateObject("Good").AddComponent<Probe>(&journal);
  t.world.Step();
  t.world.Step();

  EXPECT_EQ(thrower.frames, 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"Good.Create", "Good.Enable", "Good.Start", "Good.Frame", "Good.Frame"}));
  // One exception from OnStart and two from OnFrame over two steps. A failed start does not keep
  // the frame hook from running.
  ASSERT_EQ(t.Count(LogType::Exception), 3);
  EXPECT_NE(t.log[0].message.find("child index 5"), std::string::npos);
  EXPECT_EQ(t.log[0].stack, "IndexError at Thrower.OnStart (at Stage/Bad)");
  EXPECT_NE(t.log[1].message.find("has been destroyed or was never set"), std::string::npos);
  EXPECT_EQ(t.log[1].stack, "MissingReferenceError at Thrower.OnFrame (at Stage/Bad)");
}

TEST(Dispatcher, NonStandardExceptionsAndPostedTasks) {
  TestWorld t;
  // Posting happens on another thread, and the join ensures that both tasks are queued before the
  // step that runs them.
  std::thread([&] {
    t.world.Post([] { throw 42; }, "host message");
    t.world.Post([] { throw std::runtime_error("boom"); });
  }).join();
  t.world.Step();
  ASSERT_EQ(t.Count(LogType::Exception), 2);
  // 42 is not a std::exception and has no text to show, so a fixed message is logged, with the
  // label given to Post as its origin.
  EXPECT_EQ(t.log[0].message, "unknown exception");
  EXPECT_EQ(t.log[0].stack, "unknown at host message");
  EXPECT_EQ(t.log[1].message, "boom");
}

}  // namespace
}  // namespace engine
