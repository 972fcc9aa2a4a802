/*
 * Serves small blocks from 32 size classes in steps of 16 bytes, and leaves larger or empty
 * requests to the global allocator. A request takes the last freed block of its class, or else the
 * next piece of that class's current chunk. One mutex guards all classes, and Free must be given
 * the size that was allocated, since it alone decides where the block goes.
 */
#include "engine/core/component_pool.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_DISABLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_DISABLED 1
#endif
#endif

namespace engine {

#ifndef ENGINE_POOL_DISABLED
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 512;
constexpr std::size_t kChunkBytes = 64 * 1024;

// The link lives inside the freed block itself, so the list needs no extra memory; even the
// smallest block, 16 bytes, has room for it.
struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* chunkNext = nullptr;
  char* chunkEnd = nullptr;
};

struct Pools {
  std::mutex mutex;
  std::array<SizeClass, kLargest / kGranule> classes{};
  std::vector<char*> chunks;  // kept for the life of the process
};

// The pools are never deleted, so components destroyed during static teardown still find them.
Pools& ThePools() {
  static auto* pools = new Pools;
  return *pools;
}

// Rounds up: sizes 1 to 16 give 0, 17 gives 1 and 512 gives 31. Size 0 would wrap around, so
// callers rule it out first.
std::size_t ClassIndex(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace
#endif

void* ComponentPool::Allocate(std::size_t size) {
#ifdef ENGINE_POOL_DISABLED
  return ::operator new(size);
#else
  if (size == 0 || size > kLargest) return ::operator new(size);
  const std::size_t blockSize = (ClassIndex(size) + 1) * kGranule;
  Pools& pools = ThePools();
  std::lock_guard lock(pools.mutex);
  SizeClass& sizeClass = pools.classes[ClassIndex(size)];
  if (FreeBlock* block = sizeClass.free) {
    sizeClass.free = block->next;
    return block;
  }
  // A tail too short for a block is left unused: 48-byte blocks fit 1365 times in 65536 bytes,
  // leaving 16.
  if (sizeClass.chunkNext == nullptr || sizeClass.chunkNext + blockSize > sizeClass.chunkEnd) {
    char* chunk = static_cast<char*>(::operator new(kChunkBytes, std::align_val_t{kGranule}));
    pools.chunks.push_back(chunk);
    sizeClass.chunkNext = chunk;
    sizeClass.chunkEnd = chunk + kChunkBytes;
  }
  void* block = sizeClass.chunkNext;
  sizeClass.chunkNext += blockSize;
  return block;
#endif
}

void ComponentPool::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
#ifdef ENGINE_POOL_DISABLED
  (void)size;
  ::operator delete(block);
#else
  // Must stay the same test as in Allocate, or a block would go back to the wrong allocator.
  if (size == 0 || size > kLargest) {
    ::operator delete(block);
    return;
  }
  Pools& pools = ThePools();
  std::lock_guard lock(pools.mutex);
  SizeClass& sizeClass = pools.classes[ClassIndex(size)];
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = sizeClass.free;
  sizeClass.free = freed;
#endif
}

}  // namespace engine
