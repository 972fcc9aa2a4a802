/*
 * Checks a content file, a whole bundle or a catalog and prints the faults with a summary. The
 * path is first sorted by what its JSON root contains, and that picks the route: a catalog goes
 * through CheckCatalog, which is given CheckBundle for its bundles, while content is located in
 * its bundle and checked directly. All routes report into one ContentIssues, whose error count
 * decides the exit code.
 */
#include "apps/player/commands.h"

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "apps/player/catalog_check.h"
#include "apps/player/content_cli.h"
#include "apps/player/content_types.h"
#include "apps/player/scene_checks.h"
#include "engine/content/bundle.h"
#include "engine/content/bundle_validator.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"

namespace player {

namespace {

namespace fs = std::filesystem;

enum class FileKind { Content, Catalog, Other, Unreadable };

// What a file given by its path is, by its root members; a folder is a bundle (content).
FileKind KindOf(const std::string& path) {
  // With an error code, a path that cannot be examined counts as no folder instead of throwing,
  // and goes on to the read below.
  std::error_code ec;
  if (fs::is_directory(path, ec)) return FileKind::Content;
  std::ifstream in(path, std::ios::binary);
  // The last argument turns parse exceptions off: bad JSON, or a file that did not open, gives a
  // discarded value.
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded()) return FileKind::Unreadable;
  if (!root.is_object()) return FileKind::Other;
  // Content members are tested before the catalog's, so a file with both "objects" and "keys"
  // counts as content.
  for (const char* member : {"objects", "template", "dataAsset"}) {
    if (root.contains(member)) return FileKind::Content;
  }
  if (root.contains("keys") || root.contains("bundles")) return FileKind::Catalog;
  return FileKind::Other;
}

// Checks one file, or the whole bundle when file is empty, and returns the number of files for the
// summary.
int CheckBundle(const engine::ComponentRegistry& registry, const fs::path& root, const std::string& file,
                engine::ContentIssues& issues) {
  engine::Bundle bundle(root);
  engine::BundleValidator validator(registry, bundle, issues);
  AddContentChecks(validator);
  // The checks must be added before the validator runs, or they would miss the files.
  validator.AddCheck(CheckGameScene);
  if (!file.empty()) {
    validator.CheckFile(file);
    return 1;
  }
  return validator.CheckAll();
}

int Validate(const std::string& path, const std::string& bundleOption) {
  engine::ComponentRegistry registry;
  RegisterContentTypes(registry);
  engine::ContentIssues issues;
  int files = 1;
  // A path that does not exist is treated as content, so that LocateContent handles it and
  // supplies the message for exit code 2.
  const FileKind kind = fs::exists(path) ? KindOf(path) : FileKind::Content;
  if (kind == FileKind::Catalog) {
    files = CheckCatalog(path, issues, [&registry](const fs::path& root, engine::ContentIssues& bundleIssues) {
      return CheckBundle(registry, root, {}, bundleIssues);
    });
  } else if (kind == FileKind::Other) {
    // files keeps its initial 1 here, so the summary reads "1 file checked: 1 error, 0 warnings"
    // and the result is 1.
    issues.Error(fs::path(path).filename().string(), {}, {},
                 "not a content file: neither a scene, an object template, a data asset nor a catalog");
  } else {
    // Unreadable files come this way too, along with content, so their faults are found by the
    // bundle check.
    std::string error;
    const std::optional<ContentTarget> target = LocateContent(path, bundleOption, error);
    if (!target) {
      std::cerr << "player validate: " << error << '\n';
      return 2;
    }
    files = CheckBundle(registry, target->bundleRoot, target->file, issues);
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
  cmd->add_option("PATH", *path, "a content file inside a bundle, a bundle folder, or a catalog")->required();
  cmd->add_option("--bundle", *bundle, "the bundle folder of a file (default: the nearest folder with a bundle.json)");
  cmd->footer("Exit code 0 when there is no error (warnings allowed), 1 when there is one, 2 for a bad path.");
  cmd->callback([path, bundle, &exitCode] { exitCode = Validate(*path, *bundle); });
}

}  // namespace player
