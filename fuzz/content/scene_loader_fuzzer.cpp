// Scene loader: any input must load (possibly empty, with faults reported) or be refused with a
// reported error, and what loads must survive being shown, run and copied. A crash, a sanitizer
// report or an exception that escapes is a finding. Asset paths resolve inside the content tests'
// fixture folder, so pictures load too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/content/field_format.h"
#include "engine/content/object_template.h"
#include "engine/core/world.h"
#include "tests/engine/content/test_components.h"

namespace {

engine::ComponentRegistry& MakeRegistry() {
  static engine::ComponentRegistry registry;
  engine::testing::RegisterTestClasses(registry);
  return registry;
}

const engine::ComponentRegistry& Registry() {
  static const engine::ComponentRegistry& registry = MakeRegistry();
  return registry;
}

// Shows every field of every component below `object`, as `player inspect` does.
std::size_t ShowFields(const engine::SceneObject& object) {
  std::size_t length = 0;
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const engine::Component& component = object.ComponentAt(i);
    if (const engine::ContentType* type = Registry().Find(typeid(component))) {
      for (const auto& bound : type->AllFields()) {
        length += engine::FormatFieldValue(bound.field->Type(), type->Slot(bound, component)).size();
      }
    }
  }
  for (int i = 0; i < object.ChildCount(); ++i) length += ShowFields(object.ChildAt(i));
  return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Bundle bundle(CONTENT_FIXTURES);
  engine::ContentIssues issues;
  engine::ContentLoader loader(Registry(), bundle, issues);
  engine::SceneContent content = loader.LoadSceneText("scenes/fuzz.json", text);
  if (!content.scene) {
    if (issues.ErrorCount() == 0) std::abort();  // refused without saying why
    return 0;
  }
  for (int i = 0; i < content.scene->RootCount(); ++i) ShowFields(content.scene->RootAt(i));

  engine::WorldOptions options;
  options.echoLog = false;
  engine::World world(options);
  world.LoadScene(std::move(content.scene));
  for (const auto& objectTemplate : content.templates) {
    ShowFields(objectTemplate->Root());
    ShowFields(world.Instantiate(objectTemplate->Root()));
  }
  world.Step();
  return 0;
}
