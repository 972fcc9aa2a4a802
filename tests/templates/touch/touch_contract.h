#pragma once

// Runs one scene check of the touch family on a scene description.

#include <string>
#include <vector>

#include "engine/content/bundle_validator.h"
#include "tests/templates/touch/touch_game.h"

namespace touch_test {

/// The issues `check` reports on `scene` (its assets from `bundleFolder`), each "error: ..." or
/// "warning: ...".
inline std::vector<std::string> CheckWith(engine::BundleValidator::SceneCheck check, const json& scene,
                                          const std::filesystem::path& bundleFolder = SampleBundle()) {
  engine::ComponentRegistry registry;
  templates::RegisterGameClasses(registry);
  engine::Bundle bundle(bundleFolder);
  engine::ContentIssues issues;
  engine::ContentLoader loader(registry, bundle, issues);
  const engine::SceneContent content = loader.LoadSceneText("scenes/test.json", scene.dump());
  EXPECT_EQ(issues.All().size(), 0u);
  check(content, "scenes/test.json", issues);
  std::vector<std::string> out;
  for (const auto& issue : issues.All()) {
    out.push_back(std::string(issue.severity == engine::ContentIssue::Severity::Error ? "error: " : "warning: ") + issue.Text());
  }
  return out;
}

}  // namespace touch_test
