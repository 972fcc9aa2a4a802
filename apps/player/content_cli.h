#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {
class ContentIssues;
}

namespace player {

/// What a content command was pointed at: a bundle folder, or a file inside a bundle.
struct ContentTarget {
  std::filesystem::path bundleRoot;
  std::string file;  // the file's path inside the bundle; empty when the target is the whole folder
};

/// Finds the bundle of `path` (a folder is a bundle; a file's bundle is `bundleOption` when given,
/// else the nearest folder with a bundle.json, else the nearest folder above the file from which
/// the files it names are found, else the file's folder); nullopt with `error` set
/// when the path does not exist or lies outside the given bundle.
std::optional<ContentTarget> LocateContent(const std::string& path, const std::string& bundleOption,
                                           std::string& error);

/// One line per issue, "error: TEXT" or "warning: TEXT".
void PrintIssues(std::ostream& out, const engine::ContentIssues& issues);

}  // namespace player
