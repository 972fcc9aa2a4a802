/*
 * Checks that platform names parse whatever their case, that unknown text gives no value, and that
 * each platform has one fixed display name.
 */
#include "engine/core/runtime_platform.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RuntimePlatform, ParsesCommandLineNamesIgnoringCase) {
  struct Row {
    const char* text;
    std::optional<RuntimePlatform> expected;
  };
  // "none" and "other" both mean Other. Text is matched whole and not trimmed, so "android " with
  // its trailing blank is rejected.
  const Row rows[] = {
      {"android", RuntimePlatform::Android}, {"ANDROID", RuntimePlatform::Android}, {"web", RuntimePlatform::WebGL},
      {"WebGL", RuntimePlatform::WebGL},     {"none", RuntimePlatform::Other},      {"Other", RuntimePlatform::Other},
      {"", std::nullopt},                    {"ios", std::nullopt},                 {"android ", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ParseRuntimePlatform(row.text), row.expected);
  }
  EXPECT_STREQ(RuntimePlatformName(RuntimePlatform::Android), "Android");
  EXPECT_STREQ(RuntimePlatformName(RuntimePlatform::WebGL), "WebGL");
  EXPECT_STREQ(RuntimePlatformName(RuntimePlatform::Other), "Other");
}

}  // namespace
}  // namespace engine
