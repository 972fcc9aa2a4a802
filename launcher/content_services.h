#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class RemoteContent;
}

namespace launcher {

/// What the program hands the launcher for loading content (one per world): the remote content
/// system and the cache folder it keeps bundles in.
struct ContentServices {
  std::shared_ptr<engine::RemoteContent> content;
  std::filesystem::path cacheFolder;
};

}  // namespace launcher
