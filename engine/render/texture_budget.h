#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

/// Decides which decoded textures a drawing backend keeps. A backend makes its copy of a texture
/// when a frame first draws it, tells the budget with `Use` at every draw, and at the end of each
/// frame lets go of what `EndFrame` names: textures not drawn for `idleFrames` frames, and,
/// while the copies together are larger than `bytes`, those drawn longest ago that the frame did
/// not draw. What the frame drew always stays, even beyond the budget.
class TextureBudget {
 public:
  /// 512 MiB: two of the largest textures (8192 pixels a side) and many common ones.
  static constexpr std::size_t kDefaultBytes = std::size_t{512} << 20;
  static constexpr std::uint64_t kDefaultIdleFrames = 600;

  explicit TextureBudget(std::size_t bytes = kDefaultBytes, std::uint64_t idleFrames = kDefaultIdleFrames)
      : m_budget(bytes), m_idleFrames(idleFrames) {}

  /// Counts `key` (a texture's copy of `bytes`) as drawn this frame.
  void Use(const void* key, std::size_t bytes);
  /// Stops counting `key` (the backend let go of its copy for a reason of its own).
  void Forget(const void* key);
  /// Ends a frame: the keys whose copies to let go of now, no longer counted.
  std::vector<const void*> EndFrame();
  /// Bytes of the copies counted.
  std::size_t Bytes() const { return m_bytes; }
  std::size_t Count() const { return m_entries.size(); }

 private:
  struct Entry {
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
  };

  std::size_t m_budget;
  std::uint64_t m_idleFrames;
  std::unordered_map<const void*, Entry> m_entries;
  std::size_t m_bytes = 0;
  std::uint64_t m_frame = 0;
};

}  // namespace engine
