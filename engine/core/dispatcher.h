#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace engine {

class Component;
class LogStream;
class SceneObject;
struct PointerEvent;

/// Logs a caught exception as type Exception: its message, and `stack` naming where it happened.
void ReportException(LogStream& log, std::exception_ptr error, const std::string& stack);

/// "BucketItem.OnFrame (at Stage/Stage1/Item)".
std::string HookStack(const Component& component, std::string_view hook);

/// Logs an exception that escaped `hook` of `component`.
void ReportHookException(const Component& component, std::string_view hook, std::exception_ptr error);

/// Runs `call` for `hook` of `component`; anything it throws is logged as an Exception on the
/// component's world and the caller goes on. Every call of engine code into components goes
/// through here or through `Hooks`.
template <class F>
void Dispatch(const Component& component, std::string_view hook, F&& call) noexcept {
  try {
    call();
  } catch (...) {
    ReportHookException(component, hook, std::current_exception());
  }
}

/// The same for calls that belong to no component (main-thread tasks, host messages).
template <class F>
void Dispatch(LogStream& log, std::string_view where, F&& call) noexcept {
  try {
    call();
  } catch (...) {
    ReportException(log, std::current_exception(), std::string(where));
  }
}

/// The engine's entry points into component hooks, each through the dispatcher.
class Hooks {
 public:
  static void Create(Component& c);
  static void Enable(Component& c);
  static void Disable(Component& c);
  static void Start(Component& c);
  static void Frame(Component& c);
  static void Quit(Component& c);
  static void Destroy(Component& c);

  static void ContactBegin(Component& c, SceneObject& other);
  static void ContactStay(Component& c, SceneObject& other);
  static void ContactEnd(Component& c, SceneObject& other);

  static void PointerPress(Component& c, const PointerEvent& e);
  static void PointerDrag(Component& c, const PointerEvent& e);
  static void PointerRelease(Component& c, const PointerEvent& e);

  static void PointerDown(Component& c, const PointerEvent& e);
  static void PointerUp(Component& c, const PointerEvent& e);
  static void PointerClick(Component& c, const PointerEvent& e);
  static void PointerEnter(Component& c, const PointerEvent& e);
  static void PointerExit(Component& c, const PointerEvent& e);
  static void BeginDrag(Component& c, const PointerEvent& e);
  static void Drag(Component& c, const PointerEvent& e);
  static void EndDrag(Component& c, const PointerEvent& e);
  static void Drop(Component& c, const PointerEvent& e);
};

}  // namespace engine
