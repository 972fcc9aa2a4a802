#pragma once

// What a family's scene check says about a scene described in JSON, for the contract tests.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "templates/template_families.h"
#include "tests/support/scene_check.h"

namespace dragdrop_test {

using SceneCheck = void (*)(const engine::SceneContent&, std::string_view, engine::ContentIssues&);

/// Loads `scene` (it must load cleanly) with the pictures and sounds of `bundleFolder` and runs
/// `check` on it: "error: <issue>" or "warning: <issue>" for each issue found.
inline std::vector<std::string> CheckScene(const nlohmann::json& scene, const std::filesystem::path& bundleFolder, SceneCheck check) {
  return test_support::CheckScene(check, scene, bundleFolder);
}

/// Removes the first component of `type` from a list of components.
inline void DropComponent(nlohmann::json& components, const std::string& type) {
  for (auto it = components.begin(); it != components.end(); ++it) {
    if ((*it).value("type", "") == type) {
      components.erase(it);
      return;
    }
  }
  FAIL() << "no " << type;
}

}  // namespace dragdrop_test
