/*
 * Builds a bundle with three small pictures and checks that the validator reports it only when
 * their pixels together exceed the limit.
 */
#include "engine/content/bundle_validator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/content/content_fixtures.h"

namespace engine {
namespace {

using testing::ContentTest;

TEST(BundleValidator, RefusesABundleWhosePicturesHoldMorePixelsThanTheLimit) {
  struct Row {
    const char* name;
    std::uint64_t limit;
    bool refused;
  };
  // Three 3x2 pictures (18 pixels), one of them used twice.
  const Row rows[] = {{"at the limit", 18, false}, {"one pixel over", 17, true}};
  // Each picture has 3 * 2 = 6 pixels, so three make 18. Counting a.png for both of its uses would
  // give 24 and refuse the first row too. The limit itself is still allowed.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ContentTest t;
    for (const char* name : {"a", "b", "c"}) t.Copy("pixels_3x2.png", std::string("images/") + name + ".png");
    t.Write("scenes/main.json", R"({"format": 1, "objects": [
      {"name": "A", "components": [{"type": "Holder", "fields": {"sprite": "images/a.png", "texture": "images/b.png"}}]},
      {"name": "B", "components": [{"type": "Holder", "fields": {"sprite": "images/c.png", "texture": "images/a.png"}}]}]})");
    BundleValidator validator(t.registry, t.bundle, t.issues);
    validator.SetPixelLimit(row.limit);
    // The result is 1 in both rows, so a refusal shows in the messages and not in this number.
    EXPECT_EQ(validator.CheckAll(), 1);
    const std::vector<std::string> messages = t.Messages();
    if (!row.refused) {
      EXPECT_EQ(messages, std::vector<std::string>{});
      continue;
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("hold 18 pixels, more than the 17"), std::string::npos) << messages[0];
  }
}

}  // namespace
}  // namespace engine
