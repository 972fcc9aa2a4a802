#pragma once

// Runs one family scene check on a scene given as JSON; the issues it reports, as text.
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

namespace roulette_test {

using SceneCheck = void (*)(const engine::SceneContent&, std::string_view, engine::ContentIssues&);

inline std::vector<std::string> Check(SceneCheck check, const nlohmann::json& scene) {
  engine::ComponentRegistry registry;
  templates::RegisterGameClasses(registry);
  engine::Bundle bundle(std::filesystem::temp_directory_path());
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

inline nlohmann::json Type(const char* type) { return {{"type", type}}; }

/// A scene with the game manager `manager` and one stage holding `wheel` and an answer button.
inline nlohmann::json OneStageScene(const char* manager, const nlohmann::json& wheel) {
  using json = nlohmann::json;
  const json stage = {{"name", "Stage1"},
                      {"components", {Type("StageAttribute"), Type("AudioSource"), Type("AudioSource"), Type("AudioSource"),
                                      Type("AudioSource")}},
                      {"children",
                       {{{"name", "RouletteItems"}, {"children", {wheel}}},
                        {{"name", "AnswerButton"}, {"components", {Type("RectTransform"), Type("Button")}}}}}};
  return {{"format", 1},
          {"objects",
           {{{"name", "Game"}, {"children", {{{"name", "GameManager"}, {"components", {Type(manager)}}}, {{"name", "Background"}}}}},
            {{"name", "Stage"}, {"children", {stage}}}}}};
}

}  // namespace roulette_test
