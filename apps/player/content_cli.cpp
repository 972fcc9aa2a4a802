/*
 * Works out which bundle a path on the command line belongs to, and prints the issues found in
 * content. A folder is taken as the bundle itself. For a file, the given bundle or the nearest
 * manifest decides, and failing those the root is guessed from the paths that the file's own JSON
 * mentions.
 */
#include "apps/player/content_cli.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <ostream>
#include <vector>

#include "engine/content/bundle.h"
#include "engine/content/content_issues.h"

namespace player {

namespace fs = std::filesystem;

namespace {

// Counts the file's own folder, so the search climbs at most seven levels above it.
constexpr int kFoldersLookedUp = 8;

// Every string in the JSON text that names a file inside a bundle ("images/apple.png").
void CollectPaths(const nlohmann::json& value, std::vector<std::string>& paths) {
  // The extension may have up to four letters: in "images/apple.png" the dot is at 12 of 16
  // characters, and 16 - 12 = 4 passes, while "a/b.prefab" gives 7 and is left out.
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const auto dot = text.rfind('.');
    if (text.find('/') != std::string::npos && dot != std::string::npos && text.find("://") == std::string::npos &&
        text.size() - dot <= 5 && text[0] != '/') {
      paths.push_back(text);
    }
  } else if (value.is_structured()) {
    for (const auto& element : value) CollectPaths(element, paths);
  }
}

// Without a bundle.json, the bundle of a content file is the nearest folder above it from which
// the files it names are found: a scene in "scenes/" names "images/..." from the bundle's root.
fs::path GuessRoot(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // With exceptions off, text that isn't JSON gives a discarded value, which leaves no paths and
  // so yields the file's own folder.
  const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> paths;
  if (!document.is_discarded()) CollectPaths(document, paths);
  const fs::path own = file.parent_path();
  if (paths.empty()) return own;
  fs::path best = own;
  std::size_t bestFound = 0;
  fs::path folder = own;
  for (int level = 0; level < kFoldersLookedUp; ++level) {
    std::size_t found = 0;
    std::error_code ec;
    for (const std::string& path : paths) found += fs::exists(folder / path, ec) ? 1 : 0;
    // For "scenes/main.json" naming two images, "scenes" finds 0 of 2 and its parent 2 of 2, so
    // the parent is returned.
    if (found == paths.size()) return folder;
    // Strictly more, so that on a tie the folder nearest to the file wins.
    if (found > bestFound) {
      best = folder;
      bestFound = found;
    }
    // The file system's root is its own parent; going on would test it again.
    if (folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  return best;
}

}  // namespace

std::optional<ContentTarget> LocateContent(const std::string& path, const std::string& bundleOption,
                                           std::string& error) {
  std::error_code ec;
  const fs::path target = fs::absolute(path, ec).lexically_normal();
  if (ec || !fs::exists(target, ec)) {
    error = path + ": no such file or folder";
    return std::nullopt;
  }
  if (fs::is_directory(target, ec)) return ContentTarget{target, {}};
  fs::path root = bundleOption.empty() ? engine::Bundle::FindRoot(target) : fs::absolute(bundleOption, ec).lexically_normal();
  if (bundleOption.empty() && !fs::is_regular_file(root / engine::Bundle::kManifestName, ec)) root = GuessRoot(target);
  const fs::path inside = target.lexically_relative(root);
  if (inside.empty() || *inside.begin() == "..") {
    error = path + " is not inside the bundle " + root.string();
    return std::nullopt;
  }
  return ContentTarget{root, inside.generic_string()};
}

void PrintIssues(std::ostream& out, const engine::ContentIssues& issues) {
  for (const engine::ContentIssue& issue : issues.All()) {
    out << (issue.severity == engine::ContentIssue::Severity::Error ? "error: " : "warning: ") << issue.Text() << '\n';
  }
}

}  // namespace player
