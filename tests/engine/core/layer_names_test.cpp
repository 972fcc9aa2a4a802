/*
 * Checks the built-in layer names against their numbers in both directions; a failed lookup gives
 * -1 or an empty string.
 */
#include "engine/core/layer_names.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LayerNames, BuiltInNamesMapBothWaysAndOthersHaveNone) {
  struct Row {
    const char* name;
    int layer;
  };
  const Row rows[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(LayerNames::NameToLayer(row.name), row.layer);
    EXPECT_EQ(LayerNames::LayerToName(row.layer), row.name);
  }
  // Matching is case-sensitive: "UI" is 5, but "ui" is unknown.
  EXPECT_EQ(LayerNames::NameToLayer("ui"), -1);
  EXPECT_EQ(LayerNames::NameToLayer(""), -1);
  // 3 is a gap between 2 and 4.
  EXPECT_EQ(LayerNames::LayerToName(3), "");
  EXPECT_EQ(LayerNames::LayerToName(32), "");
  EXPECT_EQ(LayerNames::LayerToName(-1), "");
}

}  // namespace
}  // namespace engine
