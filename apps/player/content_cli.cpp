#include "apps/player/content_cli.h"

#include <ostream>

#include "engine/content/bundle.h"
#include "engine/content/content_issues.h"

namespace player {

namespace fs = std::filesystem;

std::optional<ContentTarget> LocateContent(const std::string& path, const std::string& bundleOption,
                                           std::string& error) {
  std::error_code ec;
  const fs::path target = fs::absolute(path, ec).lexically_normal();
  if (ec || !fs::exists(target, ec)) {
    error = path + ": no such file or folder";
    return std::nullopt;
  }
  if (fs::is_directory(target, ec)) return ContentTarget{target, {}};
  const fs::path root = bundleOption.empty() ? engine::Bundle::FindRoot(target)
                                             : fs::absolute(bundleOption, ec).lexically_normal();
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
