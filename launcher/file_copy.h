#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace launcher {

/// A file name that stays inside the folder it is joined to: relative, no "..", no backslash,
/// no empty name.
bool IsSafeRelativeName(std::string_view name);

/// Replaces `destination` with `bytes`: written to a temporary file next to it, then renamed, so
/// a failure never leaves a half-written file. Returns "" or what failed.
std::string WriteFileReplacing(const std::filesystem::path& destination, std::string_view bytes);

/// Reads a whole file; returns "" or what failed.
std::string ReadWholeFile(const std::filesystem::path& source, std::string& bytes);

}  // namespace launcher
