/*
 * Loads one scene through the content loader and prints it as an indented tree, followed by the
 * object templates that came with it. Control runs from the command's callback to Inspect, which
 * finds the bundle, loads the scene and walks its roots recursively. The registry filled at the
 * start serves twice: the loader builds components with it, and the printer looks up their fields
 * in it. The tree goes to stdout and faults go to stderr, so the two can be separated.
 */
#include "apps/player/commands.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "apps/player/content_cli.h"
#include "apps/player/content_types.h"
#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/content/field_format.h"
#include "engine/content/object_template.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace player {

namespace {

// Goes through the field formatter, so that transforms read the same as Vec3 fields do. The
// formatter takes an untyped pointer, so the field type passed must match what it points to.
std::string VectorText(engine::Vec3 v) {
  return engine::FormatFieldValue(engine::FieldTypeOf<engine::Vec3>(), &v);
}

// "- Name [tag T, layer 3, inactive] position [..] rotation [..] scale [..]": defaults left out.
void PrintObjectLine(std::ostream& out, const engine::SceneObject& object, const std::string& indent) {
  out << indent << "- " << object.name;
  std::string attributes;
  if (object.tag != "Untagged") attributes += "tag " + object.tag + ", ";
  if (object.layer != 0) attributes += "layer " + std::to_string(object.layer) + ", ";
  if (!object.ActiveSelf()) attributes += "inactive, ";
  // Each attribute ends in a comma and a space, so the last two characters are cut: "tag T, layer
  // 3, " prints as [tag T, layer 3].
  if (!attributes.empty()) out << " [" << attributes.substr(0, attributes.size() - 2) << "]";
  const engine::Transform& transform = object.transform;
  if (transform.LocalPosition() != engine::Vec3{}) out << " position " << VectorText(transform.LocalPosition());
  if (transform.LocalEulerAngles() != engine::Vec3{}) out << " rotation " << VectorText(transform.LocalEulerAngles());
  if (transform.LocalScale() != engine::Vec3{1, 1, 1}) out << " scale " << VectorText(transform.LocalScale());
  out << '\n';
}

// Prints the object, then its components with their fields, then its children two spaces further
// in. The recursion goes as deep as the tree does.
void PrintObject(std::ostream& out, const engine::SceneObject& object, const engine::ComponentRegistry& registry,
                 const std::string& indent) {
  PrintObjectLine(out, object, indent);
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const engine::Component& component = object.ComponentAt(i);
    out << indent << "  + " << component.TypeName() << (component.IsEnabled() ? "" : " (disabled)") << '\n';
    // typeid on the reference gives the component's actual class, not the Component base. A class
    // that is not registered prints its type name without fields.
    if (const engine::ContentType* type = registry.Find(typeid(component))) {
      for (const auto& bound : type->AllFields()) {
        // Slot finds the field's storage inside this component, and the field's own type tells the
        // formatter how to read it.
        out << indent << "    " << bound.field->Key() << ": "
            << engine::FormatFieldValue(bound.field->Type(), type->Slot(bound, component)) << '\n';
      }
    }
  }
  for (int i = 0; i < object.ChildCount(); ++i) PrintObject(out, object.ChildAt(i), registry, indent + "  ");
}

int Inspect(const std::string& path, const std::string& bundleOption) {
  std::string error;
  const std::optional<ContentTarget> target = LocateContent(path, bundleOption, error);
  // Two cases end here: the path could not be located, and error says why, or it names a folder,
  // which leaves the file empty.
  if (!target || target->file.empty()) {
    std::cerr << "player inspect: " << (target ? path + " is a folder; give a scene file" : error) << '\n';
    return 2;
  }
  engine::ComponentRegistry registry;
  RegisterContentTypes(registry);
  engine::Bundle bundle(target->bundleRoot);
  engine::ContentIssues issues;
  engine::ContentLoader loader(registry, bundle, issues);
  const engine::SceneContent content = loader.LoadScene(target->file);
  // The scene is printed even when the loader reported faults, so that the tree can be read beside
  // them.
  if (content.scene) {
    std::cout << "scene " << content.scene->name << " (" << target->file << ")\n";
    for (int i = 0; i < content.scene->RootCount(); ++i) PrintObject(std::cout, content.scene->RootAt(i), registry, "");
    for (const auto& objectTemplate : content.templates) {
      std::cout << "template " << objectTemplate->Path() << '\n';
      PrintObject(std::cout, objectTemplate->Root(), registry, "");
    }
  }
  PrintIssues(std::cerr, issues);
  // Errors give 1 even when a tree was printed; warnings alone leave 0.
  return content.scene && issues.ErrorCount() == 0 ? 0 : 1;
}

}  // namespace

void AddInspectCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("inspect", "Print a scene's object tree with its components and field values");
  // Owned by the callback, which the program keeps until it exits.
  auto path = std::make_shared<std::string>();
  auto bundle = std::make_shared<std::string>();
  // The option writes through a reference into the shared string, so the callback sees the parsed
  // value.
  cmd->add_option("SCENE", *path, "scene file inside a bundle")->required();
  cmd->add_option("--bundle", *bundle, "the bundle folder (default: the nearest folder with a bundle.json)");
  cmd->footer("Content faults go to stderr. Exit code 0 when the scene loaded, 1 when it could not, 2 for a bad path.");
  cmd->callback([path, bundle, &exitCode] { exitCode = Inspect(*path, *bundle); });
}

}  // namespace player
