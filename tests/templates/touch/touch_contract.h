#pragma once

// Runs one scene check of the touch family on a scene description.

#include <string>
#include <vector>

#include "engine/content/bundle_validator.h"
#include "tests/templates/touch/touch_game.h"
#include "tests/support/scene_check.h"

namespace touch_test {

/// The issues `check` reports on `scene` (its assets from `bundleFolder`), each "error: ..." or
/// "warning: ...".
inline std::vector<std::string> CheckWith(engine::BundleValidator::SceneCheck check, const json& scene,
                                          const std::filesystem::path& bundleFolder = SampleBundle()) {
  return test_support::CheckScene(check, scene, bundleFolder);
}

}  // namespace touch_test
