/*
 * Drives a running player frame by frame and takes components through creation, enabling, start,
 * frame hooks, disabling and destruction. Step fixes the order of the phases and ends in
 * EndOfFrame, where queued destroys and scene loads are carried out. Activation leads through
 * ActivateComponent to MakeLive, which queues a first start or joins the frame list; MakeNotLive
 * takes the component out again. Hooks can call back into the world, so flags are set before a
 * hook runs and checked again after it, and the queues hold Refs that may have gone null. Other
 * threads hand in work through Post.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/dispatcher.h"
#include "engine/core/object_copier.h"
#include "engine/core/preference_store.h"
#include "engine/core/random_source.h"

namespace engine {

namespace {

std::int64_t SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::filesystem::path PreferenceFile(const WorldOptions& options) {
  return options.dataFolder.empty() ? std::filesystem::path{} : options.dataFolder / "preferences.json";
}

}  // namespace

World::World(WorldOptions options)
    : m_options(std::move(options)),
      m_preferences(std::make_unique<PreferenceStore>(PreferenceFile(m_options))),
      m_random(std::make_unique<RandomSource>(m_options.seed)),
      m_activeScene(std::make_unique<Scene>("Empty")),
      m_persistentScene(std::make_unique<Scene>("Persistent")) {
  m_log.SetEcho(m_options.echoLog);
  m_screen = {m_options.screenWidth, m_options.screenHeight};
  m_activeScene->m_world = this;
  m_persistentScene->m_world = this;
  // The store was built in the initializer list, before it had a handler, so a load error is
  // fetched here; later errors arrive through the handler.
  if (!m_preferences->LoadError().empty()) m_log.Error("preferences: " + m_preferences->LoadError());
  m_preferences->SetErrorHandler([this](const std::string& message) { m_log.Error("preferences: " + message); });
}

World::~World() {
  // Routine frames first: their locals may refer to components.
  m_routines.Clear();
  m_pendingLoads.clear();
  // The scenes are released by hand while the other members still exist. A dying component calls
  // ForgetComponent, which uses m_lists and m_frameList; these are declared after the scenes and
  // would otherwise be destroyed before them.
  m_activeScene.reset();
  m_persistentScene.reset();
}

// ---- scenes ----

void World::LoadScene(std::unique_ptr<Scene> scene, std::function<void(Scene&)> onLoaded) {
  if (!scene) return;
  m_pendingLoads.push_back(std::make_unique<PendingLoad>(PendingLoad{std::move(scene), std::move(onLoaded)}));
  // Outside a frame the whole end-of-frame pass runs here, so destroys that were still queued are
  // carried out too, before the scene is replaced.
  if (!m_inFrame) EndOfFrame();
}

void World::GoLive(Scene& scene) {
  scene.m_world = this;
  // Collected in full before the first hook runs, because hooks may change the tree.
  std::vector<SceneObject*> objects;
  for (const auto& root : scene.m_roots) root->CollectActiveSubtree(objects);
  ActivateObjects(objects, true);
}

// Ends because DestroyNow detaches the root it is given. The list is read afresh each turn, so
// roots added by hooks meanwhile go too.
void World::UnloadScene(Scene& scene) {
  while (!scene.m_roots.empty()) DestroyNow(*scene.m_roots.back());
}

void World::MarkPersistent(SceneObject& object) {
  SceneObject* root = &object;
  while (root->m_parent) root = root->m_parent;
  // Objects already in the persistent scene, or not in a scene yet, are left as they are.
  if (root->m_scene != m_activeScene.get()) return;
  std::unique_ptr<SceneObject> moved = root->DetachFromOwner();
  NoteReordered();
  moved->SetSceneRecursive(m_persistentScene.get());
  m_persistentScene->m_roots.push_back(std::move(moved));
}

// ---- objects ----

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(std::move(name));
  return parent ? parent->AddChild(std::move(object)) : m_activeScene->AddRoot(std::move(object));
}

SceneObject& World::Instantiate(const SceneObject& original, SceneObject* parent) {
  std::unique_ptr<SceneObject> copy = ObjectCopier::Copy(original);
  copy->name = original.name + "(Clone)";
  return parent ? parent->AddChild(std::move(copy)) : m_activeScene->AddRoot(std::move(copy));
}

SceneObject& World::Instantiate(const SceneObject& original, Vec3 position, Vec3 eulerAngles, SceneObject* parent) {
  // The copy belongs to no scene yet, so it can be placed before AddChild or AddRoot brings it
  // into one and its hooks see the final position.
  std::unique_ptr<SceneObject> copy = ObjectCopier::Copy(original);
  copy->name = original.name + "(Clone)";
  // Place the detached copy so that its world placement under `parent` comes out as asked.
  const Quat parentRotation = parent ? parent->transform.Rotation() : Quat{};
  copy->transform.SetLocalPosition(parent ? parent->transform.InverseTransformPoint(position) : position);
  // Takes the parent's turn out of the requested one: under a parent turned 90 degrees about y, a
  // request for 90 about y gives a local angle of 0.
  copy->transform.SetLocalEulerAngles((parentRotation.Inverse() * Quat::FromEuler(eulerAngles)).ToEuler());
  return parent ? parent->AddChild(std::move(copy)) : m_activeScene->AddRoot(std::move(copy));
}

void World::Destroy(SceneObject& object) {
  // DestroyNow sets this flag on a whole subtree, so a hook that asks to destroy an object already
  // going away queues nothing.
  if (object.m_destroyPending) return;
  object.m_destroyPending = true;
  m_objectsToDestroy.emplace_back(object);
}

void World::Destroy(Component& component) {
  if (component.m_destroyPending) return;
  component.m_destroyPending = true;
  m_componentsToDestroy.emplace_back(component);
}

void World::DestroyAfter(SceneObject& object, double seconds) {
  // Held as a Ref because the object may be gone before the time is up; Get then gives null and
  // the call does nothing.
  Ref<SceneObject> target(object);
  m_delayed.Schedule(nullptr, "destroy " + object.name, seconds, [this, target] {
    if (SceneObject* alive = target.Get()) Destroy(*alive);
  });
}

void World::DestroyNow(SceneObject& object) {
  std::vector<SceneObject*> subtree;
  auto collect = [&](const SceneObject& o) {
    subtree.push_back(const_cast<SceneObject*>(&o));
    return true;
  };
  object.Walk(true, true, collect);
  // Everything going away reads as such to the hooks below (a scene unload destroys whole trees).
  for (SceneObject* o : subtree) o->m_destroyPending = true;
  // Disable hooks run over the whole subtree before the first destroy hook does. Components are
  // walked by index because a hook may add one and make the vector reallocate.
  for (SceneObject* o : subtree) {
    for (std::size_t i = 0; i < o->m_components.size(); ++i) {
      Component& c = *o->m_components[i];
      if (c.m_live) {
        MakeNotLive(c);
        Hooks::Disable(c);
      }
    }
  }
  for (SceneObject* o : subtree) {
    for (std::size_t i = 0; i < o->m_components.size(); ++i) {
      Component& c = *o->m_components[i];
      // A component whose creation hook never ran, such as one on an object that was never active,
      // gets no destroy hook either.
      if (c.m_created) Hooks::Destroy(c);
    }
  }
  std::unique_ptr<SceneObject> owned = object.DetachFromOwner();
  ++m_sceneStamp;
  // `owned` going out of scope deletes the subtree; each component cleans up after itself.
}

void World::DestroyNow(Component& component) {
  if (component.m_live) {
    MakeNotLive(component);
    Hooks::Disable(component);
  }
  if (component.m_created) Hooks::Destroy(component);
  auto& list = component.m_owner->m_components;
  // Searched for after the hooks, since they may have changed the list and an earlier iterator
  // could be invalid.
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) list.erase(it);
  ++m_sceneStamp;
}

// ---- activation ----

void World::ActivateObjects(const std::vector<SceneObject*>& objects, bool active) {
  // Objects can only be deleted at the end of a frame, so these pointers stay valid here; hooks
  // may add components, so the component lists are walked by index.
  for (SceneObject* object : objects) {
    for (std::size_t i = 0; i < object->m_components.size(); ++i) {
      Component& component = *object->m_components[i];
      if (active) {
        ActivateComponent(component);
      } else {
        DeactivateComponent(component);
      }
    }
  }
}

void World::ActivateComponent(Component& component) {
  SceneObject& object = *component.m_owner;
  if (!object.m_activeInHierarchy) return;
  component.m_world = this;
  if (!component.m_created) {
    // Set before the hook, so that a nested activation from inside it does not run creation twice.
    // Creation needs just an active object; a disabled component is created too, but gets no
    // enable hook.
    component.m_created = true;
    Hooks::Create(component);
  }
  // Checked again because the creation hook may have deactivated the object, disabled the
  // component or already made it live.
  if (!object.m_activeInHierarchy || !component.m_enabled || component.m_live) return;
  MakeLive(component);
  Hooks::Enable(component);
}

void World::DeactivateComponent(Component& component) {
  if (component.m_live) {
    MakeNotLive(component);
    Hooks::Disable(component);
  }
  // Past this point the object really is inactive, and routines and delayed calls end even for a
  // component that was not live.
  if (component.m_owner->m_activeInHierarchy) return;  // re-activated by its disable hook
  component.StopAllRoutines();
  m_delayed.CancelAll(component);
}

void World::MakeLive(Component& component) {
  component.m_live = true;
  m_lists.Changed(component);
  ++m_sceneStamp;
  // A component starts once; later returns to life lead straight to the frame list. One that goes
  // off and on again before its start is still in the queue, and m_startQueued keeps it from being
  // added twice.
  if (component.m_started) {
    AddToFrameList(component);
  } else if (!component.m_startQueued) {
    component.m_startQueued = true;
    m_startQueue.emplace_back(component);
  }
}

void World::AddToFrameList(Component& component) {
  if (!component.m_frameHook) return;
  // RunFrameHooks walks the array through a raw pointer, which a push_back could leave dangling. A
  // component held back here gets its first frame hook in the next frame.
  if (m_walkingFrameList) {
    m_frameListAdded.emplace_back(component);
    return;
  }
  component.m_frameSlot = static_cast<int>(m_frameList.size());
  m_frameList.push_back(&component);
}

void World::MakeNotLive(Component& component) {
  component.m_live = false;
  m_lists.Changed(component);
  ++m_sceneStamp;
  if (component.m_frameSlot >= 0) {
    // The slot is nulled, not erased, so the slot numbers kept by other components stay right;
    // RunFrameHooks closes the holes later.
    m_frameList[static_cast<std::size_t>(component.m_frameSlot)] = nullptr;
    ++m_frameListHoles;
    component.m_frameSlot = -1;
  }
}

void World::ForgetComponent(Component& component) {
  // Called from the component's destructor, where its class no longer tells which lists hold it.
  if (component.m_live) {
    m_lists.Reordered();
    MakeNotLive(component);
  }
  if (component.m_routineCount > 0) m_routines.StopAll(component);
  m_delayed.CancelAll(component);
}

// ---- queries ----

void World::RebuildLists() {
  m_lists.BeginRebuild();
  VisitActive([this](const SceneObject& object) {
    for (const auto& component : object.m_components) {
      // Visiting in search order gives the lists their promised order: hierarchy order, active
      // scene first.
      if (component->m_live) m_lists.Add(*component);
    }
    return true;
  });
  m_lists.EndRebuild();
}

Ref<SceneObject> World::Find(std::string_view name) const {
  auto found = Collect([name](const SceneObject& o) { return o.name == name; }, true);
  return found.empty() ? Ref<SceneObject>() : found.front();
}

std::vector<Ref<SceneObject>> World::FindAll(std::string_view name) const {
  return Collect([name](const SceneObject& o) { return o.name == name; }, false);
}

Ref<SceneObject> World::FindWithTag(std::string_view tag) const {
  auto found = Collect([tag](const SceneObject& o) { return o.tag == tag; }, true);
  return found.empty() ? Ref<SceneObject>() : found.front();
}

std::vector<Ref<SceneObject>> World::FindAllWithTag(std::string_view tag) const {
  return Collect([tag](const SceneObject& o) { return o.tag == tag; }, false);
}

void World::SendMessage(std::string_view objectName, std::string_view method, const std::string& argument) {
  Ref<SceneObject> target = Find(objectName);
  if (!target) {
    m_log.Warning("message " + std::string(method) + ": no active object named '" + std::string(objectName) + "'");
    return;
  }
  // Gathered as Refs before the first call, because a method may add components or, outside a
  // frame, load a scene and so delete these at once.
  std::vector<Ref<Component>> components;
  for (int i = 0; i < target->ComponentCount(); ++i) components.emplace_back(target->ComponentAt(i));
  bool received = false;
  for (const Ref<Component>& ref : components) {
    Component* component = ref.Get();
    if (!component) continue;
    if (const MethodTable::Method* found = component->Methods().Find(method)) {
      // Set before the call, so a method that throws still counts as a receiver and no warning
      // follows.
      received = true;
      Dispatch(*component, method, [&] { (*found)(*component, argument); });
    }
  }
  if (!received) {
    m_log.Warning("message " + std::string(method) + " to '" + std::string(objectName) + "' has no receiver");
  }
}

// ---- frame loop ----

void World::Post(std::function<void()> task, std::string where) {
  {
    std::lock_guard lock(m_postedMutex);
    m_posted.push_back({std::move(task), std::move(where)});
  }
  // Notified after the lock is released, so the woken thread does not run straight into a held
  // mutex.
  m_postedSignal.notify_one();
}

bool World::WaitForPostedTask(std::chrono::steady_clock::time_point until) {
  std::unique_lock lock(m_postedMutex);
  // The predicate covers spurious wake-ups and tasks posted before the wait began. The task stays
  // queued for DrainPosted.
  return m_postedSignal.wait_until(lock, until, [this] { return !m_posted.empty(); });
}

void World::Quit(int exitCode) {
  // The first request decides: Quit(1) after Quit(0) leaves the exit code at 0.
  if (m_quitRequested) return;
  m_quitRequested = true;
  m_exitCode = exitCode;
}

void World::AdvanceClock() {
  double delta = m_options.fixedStep;
  if (m_options.realTime) {
    const std::int64_t now = SteadyNanoseconds();
    // The first frame has no earlier one to measure from and takes the fixed step. The clamp below
    // keeps a stall from becoming one huge step: with the default limit, 3 s count as 0.1 s.
    delta = m_lastFrameStart == 0 ? m_options.fixedStep : static_cast<double>(now - m_lastFrameStart) * 1e-9;
    delta = std::clamp(delta, 0.0, m_options.maxDeltaTime);
    m_lastFrameStart = now;
  }
  if (m_nextFrameDuration >= 0) {
    // A set duration replaces the measured one unclamped and serves a single frame. m_timeIsSummed
    // stays set, because frame number times step no longer gives the right time.
    delta = m_nextFrameDuration;
    m_nextFrameDuration = -1;
    m_timeIsSummed = true;
  }
  ++m_time.frameCount;
  // The first frame adds nothing, so its time is the starting time. At a fixed 1/60 s, frame 2 is
  // at 1/60; a duration of 0.5 set for frame 3 puts that frame at 1/60 + 0.5.
  if (m_options.realTime || m_timeIsSummed) {
    if (m_time.frameCount > 1) m_time.time += delta;
  } else {
    // Multiplying instead of summing keeps fixed-step time exact enough to compare with waits.
    m_time.time = static_cast<double>(m_time.frameCount - 1) * m_options.fixedStep;
  }
  m_time.deltaTime = static_cast<float>(delta);
}

void World::DrainPosted() {
  std::vector<PostedTask> tasks;
  {
    std::lock_guard lock(m_postedMutex);
    // Swapped out under the lock and run without it, so a task may call Post itself; what it posts
    // waits for the next frame.
    tasks.swap(m_posted);
  }
  for (auto& task : tasks) Dispatch(m_log, task.where, task.task);
}

template <class F>
void World::ForEachSystem(const char* phase, F&& run) {
  for (std::size_t i = 0; i < m_systems.size(); ++i) {
    WorldSystem& system = *m_systems[i];
    // As Dispatch does, with the name made only when it is needed.
    try {
      run(system);
    } catch (...) {
      ReportException(m_log, std::current_exception(), std::string(system.Name()) + "." + phase);
    }
  }
}

void World::RunStarts() {
  // Start hooks may make more components live; those start in this same pass.
  for (std::size_t i = 0; i < m_startQueue.size(); ++i) {
    Component* component = m_startQueue[i].Get();
    if (!component) continue;
    // Cleared even when the start is skipped below, so that a component no longer live can be
    // queued again when it returns.
    component->m_startQueued = false;
    if (!component->m_live || component->m_started) continue;
    component->m_started = true;
    Hooks::Start(*component);
    // m_started was set before the hook, so a component switched off and on inside it may already
    // have a slot; the check prevents a second one.
    if (component->m_live && component->m_frameSlot < 0) AddToFrameList(*component);
  }
  m_startQueue.clear();
}

void World::RunFrameHooks() {
  // The frame list holds started live components whose class may have a frame hook. While it is
  // walked, additions wait in m_frameListAdded and removals only null their slot, so the array
  // itself stays put. One try block spans the loop so that the common case is a plain indirect
  // call; a throwing hook is reported and the loop goes on after it.
  m_walkingFrameList = true;
  Component* const* components = m_frameList.data();
  const std::size_t count = m_frameList.size();
  // Declared outside the try block so that the handler can step past the hook that threw and the
  // walk resumes behind it.
  std::size_t i = 0;
  while (i < count) {
    try {
      for (; i < count; ++i) {
        if (Component* component = components[i]) component->OnFrame();
      }
    } catch (...) {
      if (Component* component = components[i]) ReportHookException(*component, "OnFrame", std::current_exception());
      ++i;
    }
  }
  m_walkingFrameList = false;
  for (const Ref<Component>& added : m_frameListAdded) {
    Component* component = added.Get();
    // Checked again because the component may have stopped being live since, or be in this list
    // twice; the second entry then finds a slot taken.
    if (component && component->m_live && component->m_frameSlot < 0) AddToFrameList(*component);
  }
  m_frameListAdded.clear();
  // Compacts once a quarter of the slots are holes: 25 of 100 do, 24 do not. This spreads the cost
  // of moving entries, and the order of the rest is kept.
  if (m_frameListHoles > 0 && m_frameListHoles * 4 >= m_frameList.size()) {
    std::size_t kept = 0;
    for (Component* component : m_frameList) {
      if (!component) continue;
      component->m_frameSlot = static_cast<int>(kept);
      m_frameList[kept++] = component;
    }
    m_frameList.resize(kept);
    m_frameListHoles = 0;
  }
}

void World::EndOfFrame() {
  // Hooks run by these destroys may queue more, so the loop goes on until both queues are empty.
  // Each batch is moved out first, which keeps the vector being walked apart from the one hooks
  // append to.
  while (!m_objectsToDestroy.empty() || !m_componentsToDestroy.empty()) {
    auto components = std::move(m_componentsToDestroy);
    m_componentsToDestroy.clear();
    for (const auto& ref : components) {
      if (Component* component = ref.Get()) DestroyNow(*component);
    }
    auto objects = std::move(m_objectsToDestroy);
    m_objectsToDestroy.clear();
    for (const auto& ref : objects) {
      // Null when an earlier destroy in this pass already took the object, for example a child
      // queued after its parent.
      if (SceneObject* object = ref.Get()) DestroyNow(*object);
    }
  }
  while (!m_pendingLoads.empty()) {
    std::unique_ptr<PendingLoad> load = std::move(m_pendingLoads.front());
    // Removed from the queue before hooks and onLoaded run, since these may queue another load.
    // Scenes load one after the other, and each becomes active in turn.
    m_pendingLoads.erase(m_pendingLoads.begin());
    // Runs while m_activeScene still points to the old scene, so its disable and destroy hooks
    // find it in place. Destroys queued by hooks during a load wait for the next call of
    // EndOfFrame.
    UnloadScene(*m_activeScene);
    m_activeScene = std::move(load->scene);
    ++m_sceneLoads;
    ++m_sceneStamp;
    GoLive(*m_activeScene);
    if (load->onLoaded) {
      Scene& loaded = *m_activeScene;
      Dispatch(m_log, "scene loaded", [&] { load->onLoaded(loaded); });
    }
  }
}

void World::RunQuit() {
  // Collected before the first quit hook, so components that such a hook makes live get none
  // themselves.
  std::vector<Ref<Component>> live;
  for (const Scene* scene : {m_activeScene.get(), m_persistentScene.get()}) {
    for (const auto& root : scene->m_roots) {
      auto collect = [&](const SceneObject& object) {
        for (const auto& component : object.m_components) {
          if (component->m_live) live.emplace_back(*component);
        }
        return true;
      };
      root->Walk(false, true, collect);
    }
  }
  for (const auto& ref : live) {
    if (Component* component = ref.Get()) Hooks::Quit(*component);
  }
  // Results that never reach the disk are lost results, so a failed save is reported like an
  // exception, which the host hears of.
  const std::string error = m_preferences->Save();
  if (!error.empty()) m_log.Write(LogType::Exception, "preferences: " + error, "PreferenceStore.Save (on quit)");
  m_ended = true;
}

void World::Step() {
  if (m_ended) return;
  // While this is set, LoadScene only queues, so a scene is not deleted under the hooks of the
  // phases below.
  m_inFrame = true;
  AdvanceClock();
  // The host may write the store's file while the player runs ("GameStatus"); a stat per frame.
  if (!m_options.dataFolder.empty()) m_preferences->ReloadIfChanged();
  DrainPosted();
  ForEachSystem("EarlyFrame", [this](WorldSystem& s) { s.EarlyFrame(*this); });
  RunStarts();
  ForEachSystem("Physics", [this](WorldSystem& s) { s.Physics(*this); });
  ForEachSystem("Input", [this](WorldSystem& s) { s.Input(*this); });
  RunFrameHooks();
  m_delayed.Update();
  m_routines.Update();
  ForEachSystem("LateFrame", [this](WorldSystem& s) { s.LateFrame(*this); });
  EndOfFrame();
  m_inFrame = false;
  // Comes after EndOfFrame, so when a scene was loaded in this same frame, its components get the
  // quit hooks, not those of the scene it replaced.
  if (m_quitRequested) RunQuit();
}

void World::SetNextFrameDuration(double seconds) {
  // Negative values become 0 because a negative field means that no duration is set; NaN and
  // infinity fall back to the fixed step.
  m_nextFrameDuration = std::isfinite(seconds) ? std::max(seconds, 0.0) : m_options.fixedStep;
}

int World::Run(std::uint64_t maxFrames) {
  for (std::uint64_t frame = 0; !m_ended && (maxFrames == 0 || frame < maxFrames); ++frame) Step();
  return m_exitCode;
}

}  // namespace engine
