/*
 * Tracks the size and last drawn frame of each texture copy, and names those to drop when a frame
 * ends. Draws are reported through `Use` before `EndFrame`, which alone advances the frame number.
 */
#include "engine/render/texture_budget.h"

#include <algorithm>
#include <utility>

namespace engine {

void TextureBudget::Use(const void* key, std::size_t bytes) {
  auto [entry, added] = m_entries.try_emplace(key);
  if (added || entry->second.bytes != bytes) {
    // A new entry starts at 0 bytes, so the same sum serves both new and resized copies.
    m_bytes = m_bytes - entry->second.bytes + bytes;
    entry->second.bytes = bytes;
  }
  entry->second.lastUsed = m_frame;
}

void TextureBudget::Forget(const void* key) {
  if (const auto found = m_entries.find(key); found != m_entries.end()) {
    m_bytes -= found->second.bytes;
    m_entries.erase(found);
  }
}

std::vector<const void*> TextureBudget::EndFrame() {
  std::vector<const void*> released;
  std::vector<std::pair<std::uint64_t, const void*>> older;  // not drawn this frame, by last use
  for (const auto& [key, entry] : m_entries) {
    if (m_frame - entry.lastUsed > m_idleFrames) {
      released.push_back(key);
    } else if (entry.lastUsed != m_frame) {
      older.emplace_back(entry.lastUsed, key);
    }
  }
  // Done after the loop, because erasing inside it would invalidate its iterator.
  for (const void* key : released) Forget(key);
  if (m_bytes > m_budget) {
    // Oldest first; equal frames fall back to key order.
    std::sort(older.begin(), older.end());
    for (const auto& [lastUsed, key] : older) {
      if (m_bytes <= m_budget) break;
      Forget(key);
      released.push_back(key);
    }
  }
  ++m_frame;
  return released;
}

}  // namespace engine
