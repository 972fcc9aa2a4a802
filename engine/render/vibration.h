#pragma once

#include <cstdint>

namespace engine {

class World;

/// The device's vibration motor. The window backends pass requests on to the device; every
/// request is counted, so headless runs and tests can see it.
class Vibration {
 public:
  /// Vibrates the device once, briefly.
  static void Vibrate(World& world);
  /// Requests so far in this world.
  static std::int64_t Count(World& world);

 private:
  std::int64_t m_count = 0;
};

}  // namespace engine
