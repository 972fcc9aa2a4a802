/*
 * Carries out what a component asks of its owner and world: switching itself on and off, starting
 * routines and scheduling calls by name. Requests pass from the owning object to its world, which
 * keeps the schedulers and liveness. The stored world pointer lets the destructor and the stop
 * methods reach those schedulers without going through the owner.
 */
#include "engine/core/component.h"

#include "engine/core/dispatcher.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"

namespace engine {

// The copier and the frame flag must travel along, because MakeComponent sets them only on the
// first instance; without them a copy could not be cloned again.
Component::Component(const Component& other)
    : EngineObject(other), m_copier(other.m_copier), m_enabled(other.m_enabled), m_frameHook(other.m_frameHook) {}

Component::~Component() {
  if (m_world) m_world->ForgetComponent(*this);
}

Transform& Component::GetTransform() const { return m_owner->transform; }

World& Component::GetWorld() const {
  if (!m_owner) throw EngineStateError(TypeName() + " is not attached to an object");
  return m_owner->GetWorld();
}

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // Outside a running scene only the flag changes, and no hook runs for it here.
  if (!m_owner || !m_owner->IsLive()) return;
  World& world = m_owner->GetWorld();
  world.NoteStructure();
  if (!m_created || !m_owner->ActiveInHierarchy()) return;
  if (enabled) {
    world.ActivateComponent(*this);
  } else if (m_live) {
    world.MakeNotLive(*this);
    Hooks::Disable(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!m_owner || !m_owner->IsLive() || !m_owner->ActiveInHierarchy()) {
    throw EngineStateError("a routine cannot start on " + TypeName() + " because '" +
                           (m_owner ? m_owner->Path() : std::string("?")) + "' is not active");
  }
  // Counted before Start, whose first step runs at once and may call StopAllRoutines; that call
  // skips the scheduler while the count is zero.
  ++m_routineCount;
  return m_owner->GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) {
  if (m_world) m_world->Routines().Stop(routine);
}

void Component::StopAllRoutines() {
  if (m_world && m_routineCount > 0) m_world->Routines().StopAll(*this);
}

void Component::CallLater(std::string_view method, double seconds) {
  World& world = GetWorld();
  const MethodTable::Method* found = Methods().Find(method);
  if (!found) {
    world.Log().Error("Trying to call method " + TypeName() + "." + std::string(method) +
                      " later, but " + TypeName() + " has no such method.");
    return;
  }
  // Set here too, so that the destructor reports to the world even if the component was never
  // live: the scheduled call holds a bare this. It also keeps a pointer into the method table, so
  // a table returned by Methods must outlive the pending call.
  m_world = &world;
  world.Delayed().Schedule(this, std::string(method), seconds,
                           [this, found] { (*found)(*this, std::string()); });
}

std::unique_ptr<Component> Component::Clone() const {
  if (m_copier) return m_copier(*this);
  throw EngineStateError(TypeName() + " cannot be copied");
}

const MethodTable& Component::Methods() const {
  static const MethodTable none;
  return none;
}

std::string Component::TypeName() const { return TypeNameOf(typeid(*this)); }

}  // namespace engine
