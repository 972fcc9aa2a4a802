#pragma once

// The roulette scene checks run on scenes given as JSON; the issues they report, as text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scene_check.h"

namespace roulette_test {

using test_support::SceneCheck;

inline std::vector<std::string> Check(SceneCheck check, const nlohmann::json& scene) {
  return test_support::CheckScene(check, scene, std::filesystem::temp_directory_path());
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
