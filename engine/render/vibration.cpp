/*
 * Counts vibration requests in the world's own state, so each world counts separately.
 */
#include "engine/render/vibration.h"

#include "engine/core/world.h"

namespace engine {

void Vibration::Vibrate(World& world) { ++world.State<Vibration>().m_count; }

std::int64_t Vibration::Count(World& world) { return world.State<Vibration>().m_count; }

}  // namespace engine
