#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// What one archive may unpack to. A zip entry can inflate a thousandfold, so these hold however
/// small the archive is.
struct UnpackLimits {
  std::uint64_t ratio = 200;                   // unpacked bytes allowed per byte of the archive
  std::uint64_t maxBytes = 1ull << 30;         // unpacked bytes in all, whatever the ratio allows
  std::uint64_t maxEntries = 10000;            // entries of every kind
  std::uint64_t maxTextFileBytes = 64u << 20;  // one scene or text file (.json, .txt)

  /// The total that an archive of `archiveBytes` may unpack to: min(archiveBytes * ratio, maxBytes).
  std::uint64_t TotalFor(std::uint64_t archiveBytes) const;
};

/// Unpacks a zip archive into a folder, refusing anything that could reach outside that folder.
class BundleUnpacker {
 public:
  /// Unpacks `archive` into `destination`, which must not exist yet. Files, folders and links come
  /// out; a link must lead to something inside the folder. Throws `ContentError` naming the entry
  /// for an absolute name, a ".." part, a link that leads outside, a duplicate or unsupported entry,
  /// or an archive that cannot be read; also when it would pass `limits` (checked as the bytes come
  /// out, so nothing past a limit is written) or `cancel` turns true (checked per 64 KiB block).
  /// What was unpacked so far is left for the caller to remove.
  static void Unpack(const std::filesystem::path& archive, const std::filesystem::path& destination,
                     const UnpackLimits& limits = {}, const std::atomic<bool>* cancel = nullptr);

  /// An entry name as a normalised relative path ("./a//b/" -> "a/b"); throws `ContentError` when
  /// the name is absolute, has a ".." part, a drive letter or a backslash. Empty for "." itself.
  static std::string CheckEntryName(std::string_view name);
};

}  // namespace engine
