/*
 * Finds the scene to start from by the shape of its catalog key.
 */
#include "launcher/utils.h"

#include "launcher/no_entrypoint_exception.h"

namespace launcher::Manager {

namespace {

// Empty parts are kept: "a//b" gives three, and empty text gives one. The views point into the
// given text, which must outlive them.
std::vector<std::string_view> SplitAtSlashes(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = text.find('/', start);
    parts.push_back(text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

}  // namespace

bool Utils::IsMainScene(std::string_view key) { return key == mainSceneSuffix; }

std::string Utils::GetEntryPoint(const std::vector<nlohmann::json>& keys) {
  for (const nlohmann::json& key : keys) {
    if (!key.is_string()) continue;
    const std::string& text = key.get_ref<const std::string&>();
    const auto parts = SplitAtSlashes(text);
    // The size test must come first, as it guards both indexes. "Assets/build/quiz/main.unity"
    // matches; "build/quiz/main.unity" has only three parts.
    if (parts.size() == 4 && parts[1] == "build" && IsMainScene(parts[3])) return text;
  }
  throw NoEntrypointException("couldn't find entrypoint scene");
}

}  // namespace launcher::Manager
