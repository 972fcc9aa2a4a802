#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "engine/remote/http_fetcher.h"

namespace engine {

/// Reads local catalogs and bundles. Only regular files are opened: a FIFO, a device or
/// /dev/stdin could block the worker for ever, or never end.
class LocalFileReader {
 public:
  /// Streams `path` into `sink` in 64 KiB blocks. Returns "" on success, else what failed (a
  /// location that is no regular file, a read error, the sink's error, or "... cancelled" once
  /// `cancel` is true, checked before every block). Never blocks on opening.
  static std::string Read(const std::filesystem::path& path, const HttpFetcher::Sink& sink,
                          const std::atomic<bool>& cancel);
};

}  // namespace engine
