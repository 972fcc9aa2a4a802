/*
 * Forms the border between the engine and component code: each Hooks method wraps one virtual hook
 * in Dispatch, which turns a throw into a log entry so the caller carries on. On a throw, control
 * goes from Dispatch to ReportHookException, which builds the location text and finds the world's
 * log, and then to ReportException, which works out message and type. Calls without a component
 * enter at ReportException directly with a log of their own.
 */
#include "engine/core/dispatcher.h"

#include "engine/core/component.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"

namespace engine {

void ReportException(LogStream& log, std::exception_ptr error, const std::string& stack) {
  std::string message;
  std::string kind;
  try {
    // An exception_ptr cannot be inspected directly, so it is thrown again here to reach the
    // object behind it.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
    // The catch by reference keeps the dynamic type, so the log names the class that was really
    // thrown and not std::exception.
    kind = TypeNameOf(typeid(e));
  } catch (...) {
    // Reached by thrown values outside the std::exception family, such as an int, which offer no
    // message to read.
    message = "unknown exception";
    kind = "unknown";
  }
  // The type goes in front of the location, for example "unknown at BucketItem.OnFrame (at
  // Stage/Stage1/Item)".
  log.Write(LogType::Exception, message, kind + " at " + stack);
}

// Reads the owner's path, so the component must be attached to an object. ReportHookException
// calls it only after a throw, so a hook that succeeds does not pay for building the string.
std::string HookStack(const Component& component, std::string_view hook) {
  std::string stack = component.TypeName();
  stack += '.';
  stack += hook;
  stack += " (at ";
  stack += component.Object().Path();
  stack += ')';
  return stack;
}

void ReportHookException(const Component& component, std::string_view hook, std::exception_ptr error) {
  const std::string stack = HookStack(component, hook);
  try {
    ReportException(component.GetWorld().Log(), error, stack);
  } catch (...) {
    // A component outside any world has no log to report to; nothing may escape the dispatcher.
  }
}

// Component names Hooks as a friend, which lets these lambdas call its protected hooks; a derived
// override is reached by virtual call whatever its own access. The quoted name is plain text for
// the log, so renaming a hook means changing it here too.
void Hooks::Create(Component& c) { Dispatch(c, "OnCreate", [&] { c.OnCreate(); }); }
void Hooks::Enable(Component& c) { Dispatch(c, "OnEnable", [&] { c.OnEnable(); }); }
void Hooks::Disable(Component& c) { Dispatch(c, "OnDisable", [&] { c.OnDisable(); }); }
void Hooks::Start(Component& c) { Dispatch(c, "OnStart", [&] { c.OnStart(); }); }
// Dispatch is a template that takes the lambda as it is, so this per-frame path needs no
// std::function.
void Hooks::Frame(Component& c) { Dispatch(c, "OnFrame", [&] { c.OnFrame(); }); }
void Hooks::Quit(Component& c) { Dispatch(c, "OnQuit", [&] { c.OnQuit(); }); }
void Hooks::Destroy(Component& c) { Dispatch(c, "OnDestroy", [&] { c.OnDestroy(); }); }

// Only the receiving component is named in a logged failure; the other object is just passed
// through.
void Hooks::ContactBegin(Component& c, SceneObject& other) {
  Dispatch(c, "OnContactBegin", [&] { c.OnContactBegin(other); });
}
void Hooks::ContactStay(Component& c, SceneObject& other) {
  Dispatch(c, "OnContactStay", [&] { c.OnContactStay(other); });
}
void Hooks::ContactEnd(Component& c, SceneObject& other) {
  Dispatch(c, "OnContactEnd", [&] { c.OnContactEnd(other); });
}

// The event is passed on by const reference, so a hook cannot alter it through its parameter for
// whoever gets it next.
void Hooks::PointerPress(Component& c, const PointerEvent& e) {
  Dispatch(c, "OnPointerPress", [&] { c.OnPointerPress(e); });
}
void Hooks::PointerDrag(Component& c, const PointerEvent& e) {
  Dispatch(c, "OnPointerDrag", [&] { c.OnPointerDrag(e); });
}
void Hooks::PointerRelease(Component& c, const PointerEvent& e) {
  Dispatch(c, "OnPointerRelease", [&] { c.OnPointerRelease(e); });
}

void Hooks::PointerDown(Component& c, const PointerEvent& e) {
  Dispatch(c, "OnPointerDown", [&] { c.OnPointerDown(e); });
}
void Hooks::PointerUp(Component& c, const PointerEvent& e) { Dispatch(c, "OnPointerUp", [&] { c.OnPointerUp(e); }); }
void Hooks::PointerClick(Component& c, const PointerEvent& e) {
  Dispatch(c, "OnPointerClick", [&] { c.OnPointerClick(e); });
}
void Hooks::PointerEnter(Component& c, const PointerEvent& e) {
  Dispatch(c, "OnPointerEnter", [&] { c.OnPointerEnter(e); });
}
void Hooks::PointerExit(Component& c, const PointerEvent& e) {
  Dispatch(c, "OnPointerExit", [&] { c.OnPointerExit(e); });
}
void Hooks::BeginDrag(Component& c, const PointerEvent& e) { Dispatch(c, "OnBeginDrag", [&] { c.OnBeginDrag(e); }); }
// Separate from PointerDrag: this one calls OnDrag for UI elements, the other OnPointerDrag for
// colliders, so swapping them would reach the wrong override.
void Hooks::Drag(Component& c, const PointerEvent& e) { Dispatch(c, "OnDrag", [&] { c.OnDrag(e); }); }
void Hooks::EndDrag(Component& c, const PointerEvent& e) { Dispatch(c, "OnEndDrag", [&] { c.OnEndDrag(e); }); }
void Hooks::Drop(Component& c, const PointerEvent& e) { Dispatch(c, "OnDrop", [&] { c.OnDrop(e); }); }

}  // namespace engine
