#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Unpacks a zip archive into a folder, refusing anything that could reach outside that folder.
class BundleUnpacker {
 public:
  /// Unpacks `archive` into `destination`, which must not exist yet. Files, folders and links come
  /// out; a link must lead to something inside the folder. Throws `ContentError` naming the entry
  /// for an absolute name, a ".." part, a link that leads outside, a duplicate or unsupported entry,
  /// or an archive that cannot be read; what was unpacked so far is left for the caller to remove.
  static void Unpack(const std::filesystem::path& archive, const std::filesystem::path& destination);

  /// An entry name as a normalised relative path ("./a//b/" -> "a/b"); throws `ContentError` when
  /// the name is absolute, has a ".." part, a drive letter or a backslash. Empty for "." itself.
  static std::string CheckEntryName(std::string_view name);
};

}  // namespace engine
