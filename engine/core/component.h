#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component_pool.h"
#include "engine/core/engine_object.h"
#include "engine/core/method_table.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
struct PointerEvent;

/// A unit of behaviour attached to a scene object. The engine calls the protected hooks, always
/// through the dispatcher (`Hooks`), which catches and logs anything a hook throws. A derived class
/// that overrides a hook replaces the base's step for that event; it calls the base only if it
/// wants both.
///
/// Lifecycle: `OnCreate` once, when the object is first active in a running scene (at load, at the
/// first activation, or inside the copy call for a copied template); `OnEnable`/`OnDisable` each
/// time the component becomes live or stops being live (object active and component enabled);
/// `OnStart` once, before the first `OnFrame`; `OnFrame` every frame while live; `OnQuit` when the
/// application quits; `OnDestroy` when it is removed (end of frame), if it was ever created.
class Component : public EngineObject {
 public:
  Component() = default;
  /// Copies keep the enabled flag; they belong to no object and have run no hooks.
  Component(const Component& other);
  ~Component() override;

  // Components come from size-class pools; see `ComponentPool`.
  static void* operator new(std::size_t size) { return ComponentPool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { ComponentPool::Free(block, size); }

  /// The object this component is attached to.
  SceneObject& Object() const { return *m_owner; }
  /// False for a component made and not yet added to an object.
  bool HasObject() const { return m_owner != nullptr; }
  Transform& GetTransform() const;
  /// The world of the owning object; throws `EngineStateError` for a component outside any world.
  World& GetWorld() const;

  bool IsEnabled() const { return m_enabled; }
  /// Enables or disables the component; runs `OnEnable`/`OnDisable` when that changes liveness.
  void SetEnabled(bool enabled);
  /// Object active in a running scene and component enabled.
  bool IsLive() const { return m_live; }
  bool HasStarted() const { return m_started; }

  /// Starts a waiting routine owned by this component; its first step runs before this returns.
  /// Throws `EngineStateError` when the object is not active in a running scene.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle routine);
  void StopAllRoutines();

  /// Runs the named method of this component's method table once, after `seconds` (never inside
  /// this call; 0 means the next frame). Pending calls pile up independently. An unknown name logs
  /// an error and schedules nothing.
  void CallLater(std::string_view method, double seconds);

  /// A copy of this component with all its field values, as its own class. Components made by
  /// `MakeComponent<T>` (which `AddComponent<T>` and the content registry use) copy themselves;
  /// others throw `EngineStateError` unless their class overrides this.
  virtual std::unique_ptr<Component> Clone() const;
  /// The methods callable by name. Override to add methods; chain to the base's table.
  virtual const MethodTable& Methods() const;
  /// Readable class name ("BucketItem").
  std::string TypeName() const;

  template <class T>
  Ref<T> GetComponent() const;

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnQuit() {}
  virtual void OnDestroy() {}

  // 2D contacts, with the other object (physics).
  virtual void OnContactBegin(SceneObject& other) { (void)other; }
  virtual void OnContactStay(SceneObject& other) { (void)other; }
  virtual void OnContactEnd(SceneObject& other) { (void)other; }

  // Pointer on this object's collider: press, every frame while held, release.
  virtual void OnPointerPress(const PointerEvent& event) { (void)event; }
  virtual void OnPointerDrag(const PointerEvent& event) { (void)event; }
  virtual void OnPointerRelease(const PointerEvent& event) { (void)event; }

  // Pointer on a UI element.
  virtual void OnPointerDown(const PointerEvent& event) { (void)event; }
  virtual void OnPointerUp(const PointerEvent& event) { (void)event; }
  virtual void OnPointerClick(const PointerEvent& event) { (void)event; }
  virtual void OnPointerEnter(const PointerEvent& event) { (void)event; }
  virtual void OnPointerExit(const PointerEvent& event) { (void)event; }
  virtual void OnBeginDrag(const PointerEvent& event) { (void)event; }
  virtual void OnDrag(const PointerEvent& event) { (void)event; }
  virtual void OnEndDrag(const PointerEvent& event) { (void)event; }
  virtual void OnDrop(const PointerEvent& event) { (void)event; }

 private:
  template <class T, class... Args>
  friend std::unique_ptr<T> MakeComponent(Args&&... args);
  friend class Hooks;
  friend class SceneObject;
  friend class World;
  friend class ObjectCopier;

  using Copier = std::unique_ptr<Component> (*)(const Component& self);

  /// Whether T leaves `OnFrame` as this class has it (empty). Found through a member, so that a
  /// protected or private override makes the pointer ill-formed here and counts as one.
  template <class T>
  static auto FrameHookOf(int) -> decltype(&T::OnFrame);
  template <class T>
  static void FrameHookOf(...);
  template <class T>
  static constexpr bool InheritsFrameHook() {
    return std::is_same_v<decltype(FrameHookOf<T>(0)), void (Component::*)()>;
  }

  Copier m_copier = nullptr;  // set by Make, kept by copies
  SceneObject* m_owner = nullptr;
  World* m_world = nullptr;  // set once the component has been live; it then cleans up there
  int m_routineCount = 0;    // routines started, so teardown can skip the scheduler when none
  bool m_enabled = true;
  bool m_created = false;
  bool m_started = false;
  bool m_live = false;
  bool m_destroyPending = false;
  bool m_startQueued = false;
  bool m_frameHook = true;  // false for a class known to keep the empty OnFrame; kept by copies
  int m_frameSlot = -1;  // index in the world's frame list while live
};

/// A new T that `Clone` copies as a T (when T can be copy-constructed), left out of the frame
/// hooks' walk when T keeps the empty `OnFrame`.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
  auto made = std::make_unique<T>(std::forward<Args>(args)...);
  static_cast<Component&>(*made).m_frameHook = !Component::InheritsFrameHook<T>();
  if constexpr (std::is_copy_constructible_v<T>) {
    static_cast<Component&>(*made).m_copier = [](const Component& self) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(self));
    };
  }
  return made;
}

}  // namespace engine

#include "engine/core/scene_object.h"

template <class T>
engine::Ref<T> engine::Component::GetComponent() const {
  return m_owner->GetComponent<T>();
}
