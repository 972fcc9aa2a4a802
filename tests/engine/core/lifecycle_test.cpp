/*
 * Checks when component hooks run as scenes load, objects are activated or destroyed, and the
 * world quits. Probe components append "Object.Hook" strings to one journal, the test drives the
 * world with Step, and the whole journal is compared, so a missing, extra or misplaced call fails.
 * The last test counts frame hooks in a global instead, because its component classes differ in
 * how they come by the hook.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/core/probe.h"

namespace engine {
namespace {

using testing::Probe;
using testing::TestWorld;
using Journal = std::vector<std::string>;

// Builds Root{A, B(inactive){C}} detached, as a loader would.
std::unique_ptr<Scene> SmallScene(Journal& journal) {
  auto scene = std::make_unique<Scene>("Game");
  SceneObject& root = scene->CreateObject("Root");
  root.AddComponent<Probe>(&journal);
  auto a = std::make_unique<SceneObject>("A");
  a->AddComponent<Probe>(&journal);
  root.AddChild(std::move(a));
  auto b = std::make_unique<SceneObject>("B");
  b->AddComponent<Probe>(&journal);
  // The probe is already on B here, yet no hook fires because the tree belongs to no world. On a
  // live object the same order journals Create, Enable and Disable, as "Off" in the table below
  // shows.
  b->SetActive(false);
  auto c = std::make_unique<SceneObject>("C");
  c->AddComponent<Probe>(&journal);
  b->AddChild(std::move(c));
  root.AddChild(std::move(b));
  return scene;
}

TEST(Lifecycle, SceneLoadOrder) {
  TestWorld t;
  Journal journal;
  bool loadedSeen = false;
  t.world.LoadScene(SmallScene(journal), [&](Scene&) {
    // Runs inside LoadScene, after the create and enable hooks and before any start, which is why
    // "loaded" sits between A.Enable and Root.Start.
    loadedSeen = true;
    journal.push_back("loaded");
  });
  EXPECT_TRUE(loadedSeen);
  // Two steps show that starts run once: the first step gives both starts and both frames, the
  // second gives frames alone.
  t.world.Step();
  t.world.Step();
  // Creation and enable hooks of active objects in hierarchy order, all before any start; all starts
  // before the first frame hook; inactive B and C get nothing.
  EXPECT_EQ(journal, (Journal{"Root.Create", "Root.Enable", "A.Create", "A.Enable", "loaded", "Root.Start", "A.Start",
                              "Root.Frame", "A.Frame", "Root.Frame", "A.Frame"}));
}

TEST(Lifecycle, FirstActivationRunsCreateThenStartBeforeFirstFrame) {
  TestWorld t;
  Journal journal;
  t.world.LoadScene(SmallScene(journal));
  t.world.Step();
  journal.clear();
  SceneObject& b = *t.world.Find("Root")->FindChild("B");
  // C was never switched off itself, so activating its parent is enough to make it live. B gets
  // both of its hooks before C gets its first.
  b.SetActive(true);
  EXPECT_EQ(journal, (Journal{"B.Create", "B.Enable", "C.Create", "C.Enable"})) << "inside the activation call";
  journal.clear();
  // Both starts come ahead of Root.Frame, although Root and A have long been running: the start
  // pass finishes before the frame pass begins.
  t.world.Step();
  EXPECT_EQ(journal, (Journal{"B.Start", "C.Start", "Root.Frame", "A.Frame", "B.Frame", "C.Frame"}));

  journal.clear();
  b.SetActive(false);
  b.SetActive(true);
  EXPECT_EQ(journal, (Journal{"B.Disable", "C.Disable", "B.Enable", "C.Enable"})) << "created and started once only";
}

TEST(Lifecycle, Table) {
  // Each row runs in a world and journal of its own. Actions push plain words such as "returned"
  // between calls, so the expected list also shows on which side of a call the hooks ran.
  struct Row {
    const char* name;
    std::function<void(World&, Journal&)> act;
    Journal expected;
  };
  const std::vector<Row> rows = {
      {"component added to live object runs create and enable inside the call",
       [](World& w, Journal& j) {
         w.CreateObject("X").AddComponent<Probe>(&j);
         j.push_back("returned");
         w.Step();
       },
       {"X.Create", "X.Enable", "returned", "X.Start", "X.Frame"}},
      {"component added to inactive object waits for activation",
       [](World& w, Journal& j) {
         SceneObject& x = w.CreateObject("X");
         x.SetActive(false);
         x.AddComponent<Probe>(&j);
         w.Step();
         j.push_back("activating");
         x.SetActive(true);
         w.Step();
       },
       {"activating", "X.Create", "X.Enable", "X.Start", "X.Frame"}},
      {"disabled component is created but neither enabled nor started",
       [](World& w, Journal& j) {
         SceneObject& x = w.CreateObject("X");
         auto probe = std::make_unique<Probe>(&j);
         // Disabled before it is attached. Two steps follow but the list holds one Enable, one
         // Start and one Frame, so the step taken while disabled gave none of them.
         probe->SetEnabled(false);
         Probe& p = static_cast<Probe&>(x.AddComponent(std::move(probe)));
         w.Step();
         p.SetEnabled(true);
         w.Step();
       },
       {"X.Create", "X.Enable", "X.Start", "X.Frame"}},
      {"destroy runs disable and destroy hooks at the end of the frame",
       [](World& w, Journal& j) {
         SceneObject& x = w.CreateObject("X");
         x.AddComponent<Probe>(&j);
         w.Step();
         // Destroy only files a request: the next step still runs X.Frame, then Disable and
         // Destroy, and the step after that adds nothing.
         w.Destroy(x);
         j.push_back("requested");
         w.Step();
         w.Step();
       },
       {"X.Create", "X.Enable", "X.Start", "X.Frame", "requested", "X.Frame", "X.Disable", "X.Destroy"}},
      {"deactivated object gets no frame hooks",
       [](World& w, Journal& j) {
         SceneObject& x = w.CreateObject("X");
         x.AddComponent<Probe>(&j);
         w.Step();
         x.SetActive(false);
         w.Step();
       },
       {"X.Create", "X.Enable", "X.Start", "X.Frame", "X.Disable"}},
      {"quit hooks run on live components after the frame, then the loop ends",
       [](World& w, Journal& j) {
         w.CreateObject("X").AddComponent<Probe>(&j);
         SceneObject& off = w.CreateObject("Off");
         off.AddComponent<Probe>(&j);
         off.SetActive(false);
         w.Step();
         // The request takes effect in the next step, where X.Frame still comes before X.Quit.
         // "Off" gets no quit hook because it is inactive, and the second step adds nothing
         // because the loop has ended.
         w.Quit(3);
         j.push_back("quit requested");
         w.Step();
         w.Step();
         EXPECT_EQ(w.ExitCode(), 3);
         EXPECT_TRUE(w.HasEnded());
       },
       {"X.Create", "X.Enable", "Off.Create", "Off.Enable", "Off.Disable", "X.Start", "X.Frame", "quit requested",
        "X.Frame", "X.Quit"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TestWorld t;
    Journal journal;
    row.act(t.world, journal);
    EXPECT_EQ(journal, row.expected);
  }
}

TEST(Lifecycle, ComponentActivatedDuringStartStartsInSamePass) {
  TestWorld t;
  Journal journal;
  SceneObject& late = t.world.CreateObject("Late");
  late.SetActive(false);
  late.AddComponent<Probe>(&journal);
  Probe& first = t.world.CreateObject("First").AddComponent<Probe>(&journal);
  first.onHook = [&](Probe&, const std::string& hook) {
    // Probe journals a hook before it calls onHook, so "First.Start" is listed ahead of the hooks
    // that this activation sets off.
    if (hook == "Start") late.SetActive(true);
  };
  t.world.Step();
  EXPECT_EQ(journal, (Journal{"First.Create", "First.Enable", "First.Start", "Late.Create", "Late.Enable",
                              "Late.Start", "First.Frame", "Late.Frame"}));
}

// Components whose class keeps the empty frame hook are left out of the frame's walk; every way of
// having a hook of one's own must still be called, copies included.
int g_frames = 0;

class PublicHook : public Component {
 public:
  void OnFrame() override { ++g_frames; }
};
// The override is private here, but access is checked against the base class at the call, so a
// virtual call still reaches it.
class PrivateHook : public Component {
  void OnFrame() override { ++g_frames; }
};
// Declares no hook of its own, so looking only at members declared in this class would wrongly
// leave it out.
class HookFromBase : public PublicHook {};
template <class T>
class TemplateHook final : public Component {
 protected:
  void OnFrame() final { ++g_frames; }
};
class NoHook : public Component {};

TEST(Lifecycle, EveryClassWithItsOwnFrameHookIsCalled) {
  struct Row {
    const char* name;
    std::function<void(SceneObject&)> add;
  };
  const Row rows[] = {
      {"public override", [](SceneObject& o) { o.AddComponent<PublicHook>(); }},
      {"private override", [](SceneObject& o) { o.AddComponent<PrivateHook>(); }},
      {"inherited from a base with one", [](SceneObject& o) { o.AddComponent<HookFromBase>(); }},
      {"final, in a class template", [](SceneObject& o) { o.AddComponent<TemplateHook<int>>(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TestWorld t;
    SceneObject& object = t.world.CreateObject("Object");
    // Sits beside the counted component to show that leaving one component out of the walk does
    // not drop its neighbour.
    object.AddComponent<NoHook>();
    row.add(object);
    t.world.Step();
    // The copy is not built through AddComponent<T>, so it must learn by another path that its
    // class has a frame hook.
    t.world.Instantiate(object);
    // Drops the frame counted in the original's first step, leaving 2 objects x 2 steps = 4.
    g_frames = 0;
    t.world.Step();
    t.world.Step();
    EXPECT_EQ(g_frames, 4) << "two objects, two frames";
  }
}

}  // namespace
}  // namespace engine
