/*
 * Prints the field reference from a registry filled by the same function that the player session
 * uses, so that it covers the classes a session can load.
 */
#include "apps/player/commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "apps/player/content_types.h"
#include "engine/content/component_registry.h"
#include "engine/content/field_reference.h"

namespace player {

void AddFieldsCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("fields", "Print the content field reference (Markdown) of every known class");
  cmd->callback([&exitCode] {
    engine::ComponentRegistry registry;
    RegisterContentTypes(registry);
    std::cout << engine::FieldReferenceMarkdown(registry);
    exitCode = 0;
  });
}

}  // namespace player
