#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "engine/core/engine_object.h"

namespace engine {

namespace detail {

/// While a template is being copied, copied references into the template are redirected to the
/// corresponding parts of the copy. Set only by the object copier.
class CopyRemap {
 public:
  virtual void Apply(HandleId& id) = 0;

 protected:
  ~CopyRemap() = default;
};
extern thread_local CopyRemap* t_copyRemap;

[[noreturn]] void ThrowMissingReference(const std::type_info& type);

}  // namespace detail

/// A weak handle to a scene object or component. Reads as null once the target is destroyed;
/// dereferencing a null handle throws `MissingReferenceError`. Keep these across frames, never raw
/// pointers. A class may hold a `Ref` to a class that is only declared (two components that refer
/// to each other); reading it needs the whole class.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Through the base, since a component may have a method of its own named Handle.
  Ref(const T& target) : m_id(target.EngineObject::Handle()) {}
  Ref(const T* target) : m_id(target ? target->EngineObject::Handle() : HandleId{}) {}
  Ref(const Ref& other) : m_id(other.m_id) { Remap(); }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : m_id(other.Id()) {
    Remap();
  }
  Ref& operator=(const Ref& other) = default;

  /// The target, or nullptr when it is destroyed or unset.
  T* Get() const {
    static_assert(std::is_base_of_v<EngineObject, T>);
    return static_cast<T*>(detail::ResolveHandle(m_id));
  }
  /// The target; throws `MissingReferenceError` when it is destroyed or unset.
  T& Deref() const {
    T* target = Get();
    if (!target) detail::ThrowMissingReference(typeid(T));
    return *target;
  }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }
  explicit operator bool() const { return Get() != nullptr; }

  HandleId Id() const { return m_id; }
  void Reset() { m_id = {}; }

  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
  /// Two handles are equal when they name the same live thing, or when both are null.
  friend bool operator==(const Ref& a, const Ref& b) {
    const bool aliveA = static_cast<bool>(a);
    const bool aliveB = static_cast<bool>(b);
    return aliveA == aliveB && (!aliveA || a.m_id == b.m_id);
  }

 private:
  void Remap() {
    if (detail::t_copyRemap && m_id.index != 0) detail::t_copyRemap->Apply(m_id);
  }
  HandleId m_id;
};

/// The same target seen as a more derived type, or null when it is not one.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace engine
