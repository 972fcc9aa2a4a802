#include "apps/player/commands.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "apps/player/content_cli.h"
#include "apps/player/content_types.h"
#include "engine/content/bundle.h"
#include "engine/content/bundle_validator.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"

namespace player {

namespace {

int Validate(const std::string& path, const std::string& bundleOption) {
  std::string error;
  const std::optional<ContentTarget> target = LocateContent(path, bundleOption, error);
  if (!target) {
    std::cerr << "player validate: " << error << '\n';
    return 2;
  }
  engine::ComponentRegistry registry;
  RegisterContentTypes(registry);
  engine::Bundle bundle(target->bundleRoot);
  engine::ContentIssues issues;
  engine::BundleValidator validator(registry, bundle, issues);
  AddContentChecks(validator);
  int files = 1;
  if (target->file.empty()) {
    files = validator.CheckAll();
  } else {
    validator.CheckFile(target->file);
  }
  PrintIssues(std::cout, issues);
  std::cout << files << (files == 1 ? " file" : " files") << " checked: " << issues.ErrorCount()
            << (issues.ErrorCount() == 1 ? " error, " : " errors, ") << issues.WarningCount()
            << (issues.WarningCount() == 1 ? " warning\n" : " warnings\n");
  return issues.ErrorCount() > 0 ? 1 : 0;
}

}  // namespace

void AddValidateCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("validate", "Check a scene or a whole bundle and print every content fault");
  // Owned by the callback, which the program keeps until it exits.
  auto path = std::make_shared<std::string>();
  auto bundle = std::make_shared<std::string>();
  cmd->add_option("PATH", *path, "a content file inside a bundle, or a bundle folder")->required();
  cmd->add_option("--bundle", *bundle, "the bundle folder of a file (default: the nearest folder with a bundle.json)");
  cmd->footer("Exit code 0 when there is no error (warnings allowed), 1 when there is one, 2 for a bad path.");
  cmd->callback([path, bundle, &exitCode] { exitCode = Validate(*path, *bundle); });
}

}  // namespace player
