/*
 * Gives each engine object a slot in one growing table and publishes the table's address and size
 * as globals that handle resolution reads. Constructors allocate, the destructor releases, and
 * freed slots are reused under a new generation.
 */
#include "engine/core/engine_object.h"

#include <vector>

namespace engine {

namespace detail {
HandleSlot* g_handleSlots = nullptr;
std::uint32_t g_handleSlotCount = 0;
}  // namespace detail

namespace {

// Never destroyed, so objects that outlive static destruction can still free their slots.
struct HandleTable {
  // The null entry occupies slot 0, so no object is ever given index 0.
  std::vector<detail::HandleSlot> slots{{nullptr, 0}};
  std::vector<std::uint32_t> freeSlots;
};

HandleTable& Table() {
  static auto* table = new HandleTable;
  return *table;
}

HandleId Allocate(EngineObject* target) {
  HandleTable& table = Table();
  std::uint32_t index = 0;
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.push_back({nullptr, 1});
  }
  // push_back may have moved the slots, so the published address must be renewed.
  detail::g_handleSlots = table.slots.data();
  detail::g_handleSlotCount = static_cast<std::uint32_t>(table.slots.size());
  detail::HandleSlot& slot = table.slots[index];
  slot.target = target;
  return {index, slot.generation};
}

void Release(HandleId id) {
  HandleTable& table = Table();
  detail::HandleSlot& slot = table.slots[id.index];
  slot.target = nullptr;
  // Slot 3 at generation 1 goes to 2, so the old handle {3, 1} stops matching; wraparound skips 0.
  if (++slot.generation == 0) slot.generation = 1;
  table.freeSlots.push_back(id.index);
}

}  // namespace

EngineObject::EngineObject() : m_handle(Allocate(this)) {}

EngineObject::EngineObject(const EngineObject&) : m_handle(Allocate(this)) {}

EngineObject::~EngineObject() { Release(m_handle); }

}  // namespace engine
