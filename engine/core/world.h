#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/component_lists.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/frame_time.h"
#include "engine/core/live_components.h"
#include "engine/core/log_stream.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/runtime_platform.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world_system.h"

namespace engine {

class HostBridge;
class PreferenceStore;
class RandomSource;

struct WorldOptions {
  double fixedStep = 1.0 / 60.0;  // seconds per frame when not in real time
  bool realTime = false;          // frame duration from the wall clock (the window) instead
  double maxDeltaTime = 0.1;      // longest frame duration in real time, seconds
  std::filesystem::path dataFolder;  // writable: the preference store and copied files; empty keeps it in memory
  std::string packagedFolder;        // read-only files shipped with the player; a path or a URL
  RuntimePlatform platform = RuntimePlatform::Other;
  std::uint64_t seed = 1;         // of the world's random source
  bool echoLog = true;            // print log messages to stderr too
  int screenWidth = 1280;         // pixels, until a window or a headless run sets its own
  int screenHeight = 720;
};

/// The size of the screen (window or headless surface) in pixels.
struct ScreenSize {
  int width = 0;
  int height = 0;
};

/// One running player: its scenes, clock, frame loop, log, preference store and class-wide state.
///
/// A frame (`Step`) runs, in this order:
///   1. the clock advances, and preference values written by another process are merged;
///   2. tasks posted from other threads run; 3. systems' EarlyFrame;
///   4. pending start hooks (every component that became live since, before its first frame
///      hook); 5. systems' Physics; 6. systems' Input; 7. frame hooks of live components;
///   8. due delayed calls; 9. routines whose wait is over; 10. systems' LateFrame;
///   11. end of frame: pending destroys, then a pending scene load; 12. a pending quit.
/// Loading a scene runs the creation and enable hooks of its active objects in hierarchy order;
/// their start hooks run at the next frame's step 4.
class World {
 public:
  explicit World(WorldOptions options = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  LogStream& Log() { return m_log; }
  const Time& GetTime() const { return m_time; }
  PreferenceStore& Preferences() { return *m_preferences; }
  RandomSource& Random() { return *m_random; }
  RuntimePlatform Platform() const { return m_options.platform; }
  ScreenSize Screen() const { return m_screen; }
  /// Set by the window when it resizes, or by a headless run.
  void SetScreen(ScreenSize size) {
    if (size.width != m_screen.width || size.height != m_screen.height) ++m_sceneStamp;
    m_screen = size;
  }
  /// The host the player runs in; null until the program sets one.
  HostBridge* Host() const { return m_host.get(); }
  void SetHost(std::shared_ptr<HostBridge> host) { m_host = std::move(host); }
  const WorldOptions& Options() const { return m_options; }

  // Scenes.
  Scene& ActiveScene() { return *m_activeScene; }
  /// Objects that survive scene changes.
  Scene& PersistentScene() { return *m_persistentScene; }
  /// Replaces the active scene (single mode). Outside a frame this happens now; inside a frame at
  /// its end. `onLoaded` runs after the new scene's creation and enable hooks.
  void LoadScene(std::unique_ptr<Scene> scene, std::function<void(Scene&)> onLoaded = {});
  /// How many scenes have become the active scene so far; readable from any thread (log handlers
  /// use it to tell one scene's messages from the next one's).
  std::uint64_t SceneLoadCount() const { return m_sceneLoads.load(); }
  /// Moves the object's top-level ancestor into the persistent scene.
  void MarkPersistent(SceneObject& object);

  // Objects.
  /// A new empty object, a root of the active scene or the last child of `parent`.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  /// Copies a template with its components, field values and children. The copy is named
  /// "<name>(Clone)", keeps the template's local placement under `parent` (or the active scene),
  /// and runs its creation and enable hooks before this returns.
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  /// The same, placed at a world position and rotation.
  SceneObject& Instantiate(const SceneObject& original, Vec3 position, Vec3 eulerAngles, SceneObject* parent = nullptr);
  /// Removes the object (with its children) or the component at the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  void DestroyAfter(SceneObject& object, double seconds);

  // Queries; "active" means active in hierarchy. Active scene first, then the persistent one.
  Ref<SceneObject> Find(std::string_view name) const;
  std::vector<Ref<SceneObject>> FindAll(std::string_view name) const;
  Ref<SceneObject> FindWithTag(std::string_view tag) const;
  std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag) const;
  template <class T>
  Ref<T> FindComponent() const;
  template <class T>
  std::vector<Ref<T>> FindComponents() const;
  /// The live components of type T (a component class or an interface one implements), in
  /// hierarchy order, active scene first; kept by the world, so reading it costs no walk unless
  /// liveness or the hierarchy changed since the last read.
  template <class T>
  LiveComponents<T> Live();
  /// Whether the component's class is a T; a cached answer per class, no type test per call.
  template <class T>
  bool IsOf(const Component& component);

  /// Change counters, so that a system can tell that nothing it depends on changed since it last
  /// looked. The placement stamp rises whenever a transform of an object in a running scene
  /// takes a new local value (`Transform::Stamp` tells which). The scene stamp rises whenever a
  /// component becomes live or stops being live or is enabled or disabled, objects are added to,
  /// removed from or moved in the hierarchy of a running scene, or the screen changes size.
  /// Neither sees field values that code writes directly.
  std::uint64_t PlacementStamp() const { return m_placementStamp; }
  std::uint64_t SceneStamp() const { return m_sceneStamp; }

  /// Delivers a message from the host: calls `method` with `argument` on every component of the
  /// active object named `objectName` whose method table has it. Logs a warning when there is no
  /// such object or no receiver.
  void SendMessage(std::string_view objectName, std::string_view method, const std::string& argument);

  // Running.
  /// Queues a task for the main thread between frames; any thread may call this.
  void Post(std::function<void()> task, std::string where = "main-thread task");
  /// Blocks until a posted task is waiting or `until` has come; true when a task is waiting.
  bool WaitForPostedTask(std::chrono::steady_clock::time_point until);
  /// Asks the player to quit: the frame ends, quit hooks run on live components, the preference
  /// store is saved and the loop ends.
  void Quit(int exitCode);
  bool IsQuitRequested() const { return m_quitRequested; }
  bool HasEnded() const { return m_ended; }
  int ExitCode() const { return m_exitCode; }
  /// Runs one frame; does nothing once the world has ended.
  void Step();
  /// The next frame stands for `seconds` (finite, not negative) instead of the fixed step or the
  /// wall clock; the window measures its frames this way and a recorded session replays them.
  void SetNextFrameDuration(double seconds);
  bool HasNextFrameDuration() const { return m_nextFrameDuration >= 0; }
  /// Runs frames until quit, or until `maxFrames` frames (0: no limit). Returns the exit code.
  int Run(std::uint64_t maxFrames = 0);

  /// Class-wide state of the running player: one T per world, made on first use, kept for the
  /// whole run. Finding it is safe from any thread (log handlers run on any); using it is the
  /// state's own business.
  template <class T>
  T& State();

  template <class T>
  T& AddSystem(std::unique_ptr<T> system);
  template <class T>
  T* GetSystem() const;

  RoutineScheduler& Routines() { return m_routines; }
  DelayedCalls& Delayed() { return m_delayed; }

 private:
  friend class SceneObject;
  friend class Component;
  friend class Scene;
  friend class Transform;

  /// Visits the active objects in search order while `visit` returns true.
  template <class Visit>
  void VisitActive(Visit&& visit) const;
  template <class T>
  std::size_t ListOf();
  void RebuildLists();
  /// Objects moved in the hierarchy (a new parent, sibling order, another scene).
  void NoteReordered() {
    m_lists.Reordered();
    ++m_sceneStamp;
  }
  /// Objects were added to or removed from a running scene, or a component enabled or disabled.
  void NoteStructure() { ++m_sceneStamp; }
  /// Active objects that match, in search order; only the first when `firstOnly`.
  template <class Matches>
  std::vector<Ref<SceneObject>> Collect(const Matches& matches, bool firstOnly) const;
  void ActivateObjects(const std::vector<SceneObject*>& objects, bool active);
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component);
  void MakeLive(Component& component);
  void AddToFrameList(Component& component);
  void MakeNotLive(Component& component);
  void ForgetComponent(Component& component);
  void GoLive(Scene& scene);
  void RunStarts();
  void RunFrameHooks();
  void EndOfFrame();
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  void UnloadScene(Scene& scene);
  void RunQuit();
  void DrainPosted();
  void AdvanceClock();
  template <class F>
  void ForEachSystem(const char* phase, F&& run);

  struct PendingLoad {
    std::unique_ptr<Scene> scene;
    std::function<void(Scene&)> onLoaded;
  };
  struct PostedTask {
    std::function<void()> task;
    std::string where;
  };

  WorldOptions m_options;
  LogStream m_log;
  Time m_time;
  std::unique_ptr<PreferenceStore> m_preferences;
  std::unique_ptr<RandomSource> m_random;
  std::shared_ptr<HostBridge> m_host;
  ScreenSize m_screen;
  RoutineScheduler m_routines{m_time};
  DelayedCalls m_delayed{m_time, m_log};
  std::unique_ptr<Scene> m_activeScene;
  std::unique_ptr<Scene> m_persistentScene;
  std::vector<std::unique_ptr<PendingLoad>> m_pendingLoads;

  ComponentLists m_lists;
  std::vector<Component*> m_frameList;  // started live components; holes are null until compacted
  std::size_t m_frameListHoles = 0;
  std::vector<Ref<Component>> m_frameListAdded;  // made live while the frame list is walked
  bool m_walkingFrameList = false;
  std::vector<Ref<Component>> m_startQueue;
  std::vector<Ref<SceneObject>> m_objectsToDestroy;
  std::vector<Ref<Component>> m_componentsToDestroy;

  std::mutex m_postedMutex;
  std::condition_variable m_postedSignal;
  std::vector<PostedTask> m_posted;

  std::unordered_map<std::type_index, std::shared_ptr<void>> m_state;
  std::mutex m_stateMutex;
  std::vector<std::unique_ptr<WorldSystem>> m_systems;

  bool m_inFrame = false;
  bool m_quitRequested = false;
  bool m_ended = false;
  std::atomic<std::uint64_t> m_sceneLoads{0};
  int m_exitCode = 0;
  std::int64_t m_lastFrameStart = 0;  // steady clock, nanoseconds, for real-time frames
  double m_nextFrameDuration = -1;    // seconds; negative when not set
  bool m_timeIsSummed = false;        // a set duration made frame times irregular
  std::uint64_t m_placementStamp = 0;
  std::uint64_t m_sceneStamp = 0;
};

template <class Visit>
void World::VisitActive(Visit&& visit) const {
  for (const Scene* scene : {m_activeScene.get(), m_persistentScene.get()}) {
    for (const auto& root : scene->m_roots) {
      if (!root->Walk(false, true, visit)) return;
    }
  }
}

template <class Matches>
std::vector<Ref<SceneObject>> World::Collect(const Matches& matches, bool firstOnly) const {
  std::vector<Ref<SceneObject>> found;
  VisitActive([&](const SceneObject& object) {
    if (!matches(object)) return true;
    found.emplace_back(object);
    return !firstOnly;
  });
  return found;
}

template <class T>
Ref<T> World::FindComponent() const {
  Ref<T> found;
  VisitActive([&](const SceneObject& object) {
    found = object.GetComponent<T>();
    return !found;
  });
  return found;
}

template <class T>
std::vector<Ref<T>> World::FindComponents() const {
  std::vector<Ref<T>> found;
  VisitActive([&](const SceneObject& object) {
    auto own = object.GetComponents<T>();
    found.insert(found.end(), own.begin(), own.end());
    return true;
  });
  return found;
}

template <class T>
std::size_t World::ListOf() {
  return m_lists.ListOf(std::type_index(typeid(T)), [](Component& component) -> void* {
    return dynamic_cast<T*>(&component);
  });
}

template <class T>
LiveComponents<T> World::Live() {
  const std::size_t list = ListOf<T>();
  if (m_lists.IsStale(list)) RebuildLists();
  return LiveComponents<T>(m_lists.Read(list));
}

template <class T>
bool World::IsOf(const Component& component) {
  // The list's type test only reads the component.
  return m_lists.IsOf(ListOf<T>(), const_cast<Component&>(component));
}

template <class T>
T& World::State() {
  std::lock_guard lock(m_stateMutex);
  auto& slot = m_state[std::type_index(typeid(T))];
  if (!slot) slot = std::make_shared<T>();
  return *static_cast<T*>(slot.get());
}

template <class T>
T& World::AddSystem(std::unique_ptr<T> system) {
  T& added = *system;
  m_systems.push_back(std::move(system));
  return added;
}

template <class T>
T* World::GetSystem() const {
  for (const auto& system : m_systems) {
    if constexpr (std::is_final_v<T>) {
      const WorldSystem& found = *system;
      if (typeid(found) == typeid(T)) return static_cast<T*>(system.get());
    } else if (auto* typed = dynamic_cast<T*>(system.get())) {
      return typed;
    }
  }
  return nullptr;
}

}  // namespace engine
