#pragma once

#include <cstddef>

namespace engine {

/// Allocation of components from size-class pools, so that components made one after another lie
/// next to each other and the frame loop walks memory in order. Blocks are reused, never returned
/// to the system. Thread-safe. Under AddressSanitizer it forwards to the global allocator so that
/// use-after-free of a component is still caught.
class ComponentPool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size) noexcept;
};

}  // namespace engine
