/*
 * Checks the animator's state machine: triggers, conditions, exit times, events, restarts and the
 * handling of faulty content. Most tests build a HeroWorld, set parameters, step the world and
 * then ask for the current state. A listener on the same object writes state changes and events
 * into a shared journal, which shows their order and how often they happened. No clips are
 * supplied here, so the lengths written in the states set the timing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/method_table.h"
#include "engine/render/animator.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

/// Hears state changes and animation events on the animator's object.
class Listener : public Component, public AnimatorStateListener {
 public:
  // Has to be set before the animator becomes active, because the callbacks write through it
  // without a check.
  std::vector<std::string>* journal = nullptr;
  void Attack(const std::string& argument) { journal->push_back("attack_event(" + argument + ")"); }
  const MethodTable& Methods() const override {
    // Maps the event's function name to Attack; the event's string argument is passed on to it.
    static const MethodTable table(Component::Methods(), {{"attack_event", MethodTable::Bind(&Listener::Attack)}});
    return table;
  }
  void OnStateEnter(Animator&, const AnimatorStateInfo& state) override { journal->push_back("enter " + state.name); }
  void OnStateExit(Animator&, const AnimatorStateInfo& state) override { journal->push_back("exit " + state.name); }
};

/// Idle --attack trigger--> Attack --end of clip--> Idle; AnyState --isLose--> Lose;
/// Idle --speed > 0.5--> Walk --speed < 0.5--> Idle.
struct HeroWorld : testing::TestWorld {
  std::vector<std::string> journal;
  SceneObject& hero = world.CreateObject("Hero");
  Listener& listener = hero.AddComponent<Listener>();
  Animator& animator = MakeAnimator();

  Animator& MakeAnimator() {
    // Set first, since activation enters Idle and that already writes "enter Idle".
    listener.journal = &journal;
    // Kept inactive until the animator is filled, so it starts with its full set of states.
    hero.SetActive(false);
    Animator& made = hero.AddComponent<Animator>();
    made.states = {{"Idle", "Hero_Idle", 1, 1, true},
                   {"Attack", "Hero_Attack", 0.5f, 1, false},
                   {"Walk", "Hero_Walk", 0.8f, 1, true},
                   {"Lose", "Hero_Lose", 1, 1, false}};
    made.parameters = {{"attack", AnimatorParameterType::Trigger, 0},
                       {"isLose", AnimatorParameterType::Bool, 0},
                       {"speed", AnimatorParameterType::Float, 0}};
    // Attack returns without a condition once its 0.5 s clip has played. The source "AnyState" is
    // not a state of its own but lets Lose be reached from whichever state is current.
    made.transitions = {{"Idle", "Attack", {{"attack", AnimatorConditionMode::If, 0}}, false, 1},
                        {"Attack", "Idle", {}, true, 1},
                        {"AnyState", "Lose", {{"isLose", AnimatorConditionMode::If, 0}}, false, 1},
                        {"Idle", "Walk", {{"speed", AnimatorConditionMode::Greater, 0.5f}}, false, 1},
                        {"Walk", "Idle", {{"speed", AnimatorConditionMode::Less, 0.5f}}, false, 1}};
    made.events = {{"Hero_Attack", 0.25f, "attack_event", "sword"}};
    hero.SetActive(true);
    return made;
  }
  void Seconds(float seconds) {
    // Adding a half rounds to the nearest frame, so a product just below a whole number does not
    // lose one: 0.1 s gives 6 frames and 0.25 s gives 15.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Step();
  }
};

TEST(Animator, ATriggerLeadsToAStateThatReturnsAtTheEndOfItsClip) {
  HeroWorld test;
  test.Seconds(0.5f);
  EXPECT_TRUE(test.animator.IsInState("Idle"));

  test.animator.SetTrigger("attack");
  test.world.Step();
  EXPECT_TRUE(test.animator.IsInState("Attack"));
  // 12 frames or 0.2 s into Attack, still before the event at 0.25 s, so the journal holds only
  // state changes.
  test.Seconds(0.2f);
  EXPECT_EQ(test.journal, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Attack"}));
  test.Seconds(0.1f);  // 0.25 s into the clip
  EXPECT_EQ(test.journal.back(), "attack_event(sword)");
  EXPECT_LT(test.animator.CurrentState().normalizedTime, 1);
  // 33 frames since the attack began, past the 30 that the clip lasts, so the exit time has led
  // back to Idle.
  test.Seconds(0.25f);
  EXPECT_TRUE(test.animator.IsInState("Idle"));  // the trigger was used up
  // A trigger that stayed set would start a second attack within this second and add another event
  // to the journal.
  test.Seconds(1);
  EXPECT_TRUE(test.animator.IsInState("Idle"));
  EXPECT_EQ(std::count(test.journal.begin(), test.journal.end(), "attack_event(sword)"), 1);
}

TEST(Animator, ConditionsOnBoolsAndFloats) {
  HeroWorld test;
  test.animator.SetFloat("speed", 1);
  test.world.Step();
  EXPECT_TRUE(test.animator.IsInState("Walk"));
  test.animator.SetFloat("speed", 0);
  test.world.Step();
  EXPECT_TRUE(test.animator.IsInState("Idle"));
  // There is no direct transition from Idle to Lose; this one is taken through AnyState.
  test.animator.SetBool("isLose", true);
  test.world.Step();
  EXPECT_TRUE(test.animator.IsInState("Lose"));
  // The condition stays true for all 120 frames, yet Lose is entered once and its time runs on
  // past 1, although the clip does not loop.
  test.Seconds(2);  // not again into the state it is in
  EXPECT_TRUE(test.animator.IsInState("Lose"));
  EXPECT_GT(test.animator.CurrentState().normalizedTime, 1);  // one full play and on
  EXPECT_EQ(std::count(test.journal.begin(), test.journal.end(), "enter Lose"), 1);

  test.animator.SetBool("nothing", true);  // unknown: a warning
  test.animator.SetFloat("isLose", 1);     // wrong type: a warning
  EXPECT_EQ(test.Count(LogType::Warning), 2);
}

// Covers two ways to start over: switching the component off and on, and Rebind.
TEST(Animator, ReEnablingStartsAgainAtTheEntryState) {
  HeroWorld test;
  test.animator.SetBool("isLose", true);
  test.world.Step();
  ASSERT_TRUE(test.animator.IsInState("Lose"));
  // Cleared first, because the AnyState transition would otherwise lead back to Lose.
  test.animator.SetBool("isLose", false);
  test.animator.SetEnabled(false);
  test.animator.SetEnabled(true);
  // Holds without a step in between, so enabling itself enters the entry state at time 0.
  EXPECT_TRUE(test.animator.IsInState("Idle"));
  EXPECT_FLOAT_EQ(test.animator.CurrentState().normalizedTime, 0);

  test.animator.SetFloat("speed", 1);
  test.animator.Rebind();  // parameters back to their defaults
  // Evaluates the transitions without letting time pass. Had speed kept its value of 1, this would
  // move to Walk.
  test.animator.Update(0);
  EXPECT_TRUE(test.animator.IsInState("Idle"));
  EXPECT_FLOAT_EQ(test.animator.GetFloat("speed"), 0);

  EXPECT_FLOAT_EQ(test.animator.ClipLength("Hero_Attack"), 0.5f);
  // A clip name that no state uses gives length 0.
  EXPECT_FLOAT_EQ(test.animator.ClipLength("Item_WrongShake"), 0);
}

// Activation reports three faults: an unknown entry state, a transition to an unknown state, and a
// transition with neither condition nor exit time. The animator then starts in Full, its only
// state, and stays there because both transitions are dropped.
TEST(Animator, FaultyContentIsLoggedAndLeftOut) {
  testing::TestWorld test;
  SceneObject& object = test.world.CreateObject("Heart");
  object.SetActive(false);
  Animator& animator = object.AddComponent<Animator>();
  animator.states = {{"Full", "Heart_Full", 1, 1, false}};
  animator.entryState = "Broken";
  animator.transitions = {{"Full", "Gone", {}, true, 1}, {"Full", "Full", {}, false, 1}};
  animator.events = {{"Heart_Full", 0.5f, "NoReceiver", ""}};
  object.SetActive(true);
  EXPECT_EQ(test.Count(LogType::Error), 3);
  EXPECT_TRUE(animator.IsInState("Full"));
  // Two seconds take the clip past its event at 0.5 s. The missing receiver is reported only then,
  // which makes the fourth error.
  for (int i = 0; i < 120; ++i) test.world.Step();
  EXPECT_TRUE(animator.IsInState("Full"));
  EXPECT_EQ(test.Count(LogType::Error), 4);  // the event without a receiver, once
}

}  // namespace
}  // namespace engine
