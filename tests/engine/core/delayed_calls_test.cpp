/*
 * Exercises calls by method name: delayed ones made with CallLater, timed destruction, and
 * messages the host sends to an object. Callable methods come from a MethodTable that each class
 * returns from Methods(), built on top of its parent's table. The test components record each call
 * in a vector, partly with the frame number, so both the order and the moment can be compared.
 * Time moves only when a test calls Step.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/probe.h"

namespace engine {
namespace {

using testing::TestWorld;

class Caller : public Component {
 public:
  std::vector<std::string> calls;
  void NextStage() { calls.push_back("NextStage@" + std::to_string(GetWorld().GetTime().frameCount)); }
  void Reset() { calls.push_back("Reset@" + std::to_string(GetWorld().GetTime().frameCount)); }
  const MethodTable& Methods() const override {
    // Built on the first call and then shared by all instances. Passing the parent's table keeps
    // inherited names callable; a method missing here cannot be found by name even though it is
    // public.
    static const MethodTable table(Component::Methods(),
                                   {{"NextStage", MethodTable::Bind(&Caller::NextStage)},
                                    {"Reset", MethodTable::Bind(&Caller::Reset)}});
    return table;
  }
};

class Listener : public Component {
 public:
  std::vector<std::string> heard;
  // Takes the message text as its argument, unlike the methods of Caller, and is bound in the same
  // way.
  void GetSpeechResult(const std::string& text) { heard.push_back(text); }
  const MethodTable& Methods() const override {
    static const MethodTable table(Component::Methods(),
                                   {{"GetSpeechResult", MethodTable::Bind(&Listener::GetSpeechResult)}});
    return table;
  }
};

class DerivedCaller : public Caller {
 public:
  void Extra() { calls.push_back("Extra"); }
  const MethodTable& Methods() const override {
    // Starts from Caller's table, so NextStage and Reset stay reachable on a DerivedCaller.
    static const MethodTable table(Caller::Methods(), {{"Extra", MethodTable::Bind(&DerivedCaller::Extra)}});
    return table;
  }
};

// A delay of 0 still waits for the next frame, and asking twice for the same method gives two
// calls.
TEST(DelayedCalls, NeverInsideTheCallerAndPendingCallsAccumulate) {
  TestWorld t;
  auto& c = t.world.CreateObject("GM").AddComponent<DerivedCaller>();
  t.world.Step();
  c.CallLater("NextStage", 0);
  c.CallLater("NextStage", 0);
  c.CallLater("Reset", 0.5);
  c.CallLater("Extra", 0);  // found through the derived table
  EXPECT_TRUE(c.calls.empty());
  for (int i = 0; i < 40; ++i) t.world.Step();
  // The calls are made after frame 1, so those without delay run in frame 2, in the order they
  // were requested. Reset was requested before Extra but is due half a second later, which is 30
  // steps here: 1 + 30 = 31.
  EXPECT_EQ(c.calls, (std::vector<std::string>{"NextStage@2", "NextStage@2", "Extra", "Reset@31"}));
}

// The name is looked up when CallLater is called, so the error appears without a single step, and
// it names class and method.
TEST(DelayedCalls, UnknownNameLogsErrorAndSchedulesNothing) {
  TestWorld t;
  auto& c = t.world.CreateObject("GM").AddComponent<Caller>();
  c.CallLater("NoSuchMethod", 0);
  EXPECT_EQ(t.Count(LogType::Error), 1);
  EXPECT_NE(t.log.back().message.find("Caller.NoSuchMethod"), std::string::npos);
  EXPECT_EQ(t.world.Delayed().Count(), 0u);
}

TEST(DelayedCalls, CancelledByDeactivationAndDestroy) {
  TestWorld t;
  auto& a = t.world.CreateObject("A").AddComponent<Caller>();
  auto& b = t.world.CreateObject("B").AddComponent<Caller>();
  a.CallLater("NextStage", 0.1);
  b.CallLater("NextStage", 0.1);
  // One caller is deactivated and the other destroyed, two separate ways to lose a pending call.
  // The 20 steps go well past the 0.1 seconds, which are 6 steps.
  a.Object().SetActive(false);
  t.world.Destroy(b.Object());
  for (int i = 0; i < 20; ++i) t.world.Step();
  EXPECT_TRUE(a.calls.empty());
  // The count also covers b, whose own list is not read because its object has been destroyed.
  EXPECT_EQ(t.world.Delayed().Count(), 0u);
}

TEST(DelayedCalls, DestroyAfterRemovesObjectLater) {
  TestWorld t;
  SceneObject& enemy = t.world.CreateObject("Enemy");
  Ref<SceneObject> ref(enemy);
  t.world.DestroyAfter(enemy, 1.0);
  // One second is 60 steps: the enemy is still there after them and is gone after the 61st.
  for (int i = 0; i < 60; ++i) t.world.Step();
  EXPECT_TRUE(ref);
  t.world.Step();
  EXPECT_FALSE(ref);
}

TEST(HostMessages, ReachEveryReceiverOnTheNamedActiveObject) {
  TestWorld t;
  SceneObject& handler = t.world.CreateObject("SpeechHandler");
  auto& first = handler.AddComponent<Listener>();
  // A component without the method sits between two that have it and must not stop delivery to the
  // second.
  handler.AddComponent<Caller>();
  auto& second = handler.AddComponent<Listener>();
  // Delivery happens inside SendMessage; no step is needed before the results are read.
  t.world.SendMessage("SpeechHandler", "GetSpeechResult", "satu dua");
  EXPECT_EQ(first.heard, (std::vector<std::string>{"satu dua"}));
  EXPECT_EQ(second.heard, (std::vector<std::string>{"satu dua"}));

  t.world.SendMessage("SpeechHandler", "OnRMSChange", "0.5");
  t.world.SendMessage("Nobody", "GetSpeechResult", "x");
  handler.SetActive(false);
  t.world.SendMessage("SpeechHandler", "GetSpeechResult", "hidden");
  EXPECT_EQ(first.heard.size(), 1u);
  // One warning each for a method nobody has, an object that does not exist and an object that is
  // inactive. The delivered message adds none.
  EXPECT_EQ(t.Count(LogType::Warning), 3);
}

}  // namespace
}  // namespace engine
