#pragma once

// Runs one family scene check, as `player validate` does, on a scene given as JSON; the issues it
// reports as text ("error: FILE: PATH: message"). The scene must load without issues.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/bundle.h"
#include "engine/content/bundle_validator.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "templates/template_families.h"

namespace test_support {

using SceneCheck = engine::BundleValidator::SceneCheck;

/// `bundle` is the folder the scene's asset paths are read from.
inline std::vector<std::string> CheckScene(const SceneCheck& check, const nlohmann::json& scene, const std::filesystem::path& bundle) {
  engine::ComponentRegistry registry;
  templates::RegisterGameClasses(registry);
  engine::Bundle assets(bundle);
  engine::ContentIssues issues;
  engine::ContentLoader loader(registry, assets, issues);
  const engine::SceneContent content = loader.LoadSceneText("scenes/test.json", scene.dump());
  EXPECT_EQ(issues.All().size(), 0u);
  check(content, "scenes/test.json", issues);
  std::vector<std::string> out;
  for (const auto& issue : issues.All()) {
    out.push_back(std::string(issue.severity == engine::ContentIssue::Severity::Error ? "error: " : "warning: ") + issue.Text());
  }
  return out;
}

}  // namespace test_support
