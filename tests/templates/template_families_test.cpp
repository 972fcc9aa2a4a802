// The family list the build generates, as every program that plays games sees it.
#include "templates/template_families.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/content/bundle.h"
#include "engine/content/bundle_validator.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"

namespace template_families_test {
namespace {

namespace fs = std::filesystem;

// Both sets live across the whole loop, so a name or scene type claimed by two families fails at
// the second one, where insert reports false. The shared classes are registered beforehand so that
// they cannot count as a family's own.
TEST(TemplateFamilies, EachFamilyIsNamedOnceRecordsItsTypesAndRegistersClassesOfItsOwn) {
  ASSERT_FALSE(templates::Families().empty());
  std::set<std::string> names;
  std::set<std::string> types;
  engine::ComponentRegistry registry;
  templates::RegisterSharedClasses(registry);
  for (const framework::TemplateFamily* family : templates::Families()) {
    SCOPED_TRACE(std::string(family->name));
    EXPECT_TRUE(names.insert(std::string(family->name)).second) << "named twice";
    EXPECT_FALSE(family->templateTypes.empty());
    for (std::string_view type : family->templateTypes) EXPECT_TRUE(types.insert(std::string(type)).second) << type;
    ASSERT_NE(family->registerClasses, nullptr);
    // Measured anew for each family, because the registry keeps growing: a family that adds
    // nothing leaves the size equal to this and fails.
    const std::size_t before = registry.Types().size();
    family->registerClasses(registry);
    EXPECT_GT(registry.Types().size(), before);
  }
}

// A sample that the player refuses would be the first thing a new author meets.
TEST(TemplateFamilies, EverySampleBundleValidatesWithoutErrors) {
  engine::ComponentRegistry registry;
  templates::RegisterGameClasses(registry);
  for (const framework::TemplateFamily* family : templates::Families()) {
    for (std::string_view sample : family->samples) {
      const fs::path folder = fs::path(PLAYER_SOURCE_DIR) / "examples" / sample;
      SCOPED_TRACE(folder.string());
      ASSERT_TRUE(fs::is_directory(folder));
      int bundles = 0;
      for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // Each subfolder of a sample counts as one bundle; loose files beside them are skipped.
        if (!entry.is_directory()) continue;
        ++bundles;
        engine::Bundle bundle(entry.path());
        engine::ContentIssues issues;
        engine::BundleValidator validator(registry, bundle, issues);
        // Has to come before CheckAll, or the families' own scene checks would take no part in the
        // run.
        templates::AddSceneChecks(validator);
        EXPECT_GT(validator.CheckAll(), 0);
        // Severity is not looked at, so a sample fails on a warning as well as on an error.
        for (const auto& issue : issues.All()) ADD_FAILURE() << issue.Text();
      }
      // Without this, a sample folder with no bundle in it would pass unnoticed.
      EXPECT_GT(bundles, 0);
    }
  }
}

}  // namespace
}  // namespace template_families_test
