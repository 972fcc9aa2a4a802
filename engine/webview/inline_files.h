#pragma once

#include <string>
#include <vector>

namespace engine {

/// For page engines that cannot read the player's files (a web page's frames): `text` (a page or
/// a script) with every `file://` URL of a readable file (absolute paths) replaced by a `data:`
/// URL of the file's bytes. Only whole URLs are replaced: `file:///d/box.png` is left alone in
/// `file:///d/box.png2`. A mentioned file that cannot be read stays as it was and is added to
/// `unreadable`.
std::string InlineReadableFiles(const std::string& text, const std::vector<std::string>& files,
                                std::vector<std::string>& unreadable);

}  // namespace engine
