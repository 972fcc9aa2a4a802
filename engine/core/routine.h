#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/coroutine.h"

namespace engine {

/// Names one started routine; use it to stop the routine or to wait for it to finish.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;

  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(co::coroutine_handle<Promise> caller) const noexcept;
  void await_resume() const noexcept {}
};

/// What a suspended routine waits for. Filled by the awaitables, completed by the scheduler.
struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, Until, Routine, Child };
  Kind kind = Kind::None;
  double seconds = 0;                 // Seconds: length of the wait
  std::function<bool()> condition;    // Until: resume once it returns true
  std::uint64_t routineId = 0;        // Routine: resume once that routine has ended
  co::coroutine_handle<> child;       // Child: a routine to start and wait for
  // Set by the scheduler when the routine suspends:
  std::uint64_t sinceFrame = 0;
  double resumeAt = 0;
};

/// A waiting routine: a coroutine owned by a component and resumed by the engine between frames.
///   Routine Blink() { co_await WaitSeconds(0.5f); ...; co_await NextFrame(); }
/// Start it with `Component::StartRoutine`. A routine may also `co_await` another `Routine`
/// directly: that one runs as a routine of the same owner and the caller resumes after it ends.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(m_handle, {}); }

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(Handle caller) noexcept {
      caller.promise().wait = RoutineWait{};
      caller.promise().wait.kind = RoutineWait::Kind::Child;
      caller.promise().wait.child = child;
    }
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return {Release()}; }

 private:
  explicit Routine(Handle handle) : m_handle(handle) {}
  Handle m_handle;
};

/// Resumes the routine on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle caller) const noexcept {
    caller.promise().wait = RoutineWait{};
    caller.promise().wait.kind = RoutineWait::Kind::NextFrame;
  }
  void await_resume() const noexcept {}
};

/// Resumes the routine once `seconds` of frame time have passed; 0 (or less) means the next frame.
struct WaitSeconds {
  explicit WaitSeconds(double length) : seconds(length) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle caller) const noexcept {
    caller.promise().wait = RoutineWait{};
    caller.promise().wait.kind = RoutineWait::Kind::Seconds;
    caller.promise().wait.seconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// Resumes the routine on the first later frame in which `condition` returns true.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> test) : condition(std::move(test)) {}
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle caller) noexcept {
    caller.promise().wait = RoutineWait{};
    caller.promise().wait.kind = RoutineWait::Kind::Until;
    caller.promise().wait.condition = std::move(condition);
  }
  void await_resume() const noexcept {}
};

template <class Promise>
void RoutineHandle::await_suspend(co::coroutine_handle<Promise> caller) const noexcept {
  caller.promise().wait = RoutineWait{};
  caller.promise().wait.kind = RoutineWait::Kind::Routine;
  caller.promise().wait.routineId = id;
}

}  // namespace engine
