#pragma once

#include <cstdint>

namespace engine {

/// Identity of a scene thing in the handle table: slot index plus generation. Index 0 is null.
struct HandleId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend bool operator==(HandleId, HandleId) = default;
};

class EngineObject;

namespace detail {

struct HandleSlot {
  EngineObject* target;
  std::uint32_t generation;
};

/// The handle table (main thread only). Kept as plain data so that resolving a handle is one load.
extern HandleSlot* g_handleSlots;
extern std::uint32_t g_handleSlotCount;

inline EngineObject* ResolveHandle(HandleId id) {
  if (id.index == 0 || id.index >= g_handleSlotCount) return nullptr;
  const HandleSlot& slot = g_handleSlots[id.index];
  return slot.generation == id.generation ? slot.target : nullptr;
}

}  // namespace detail

/// Base of everything a `Ref` can point at (scene objects and components). Each instance owns one
/// slot of the handle table; destroying the instance bumps the slot's generation, so every
/// outstanding `Ref` to it reads as null from then on.
class EngineObject {
 public:
  EngineObject();
  /// A copy is a new thing with its own handle.
  EngineObject(const EngineObject&);
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject();

  HandleId Handle() const { return m_handle; }

 private:
  HandleId m_handle;
};

}  // namespace engine
