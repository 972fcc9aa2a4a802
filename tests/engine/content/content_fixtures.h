#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/test_folder.h"
#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "tests/engine/content/test_components.h"

namespace engine::testing {

namespace fs = std::filesystem;

/// Committed fixture files (small PNGs and the like).
inline fs::path FixtureFolder() { return fs::path(__FILE__).parent_path() / "fixtures"; }

/// An empty folder for this test, under the build's test folder.
inline fs::path FreshFolder() { return test_support::FreshTestFolder("content"); }

inline void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

/// World options for tests: nothing printed to stderr.
inline std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline WorldOptions QuietWorld() {
  WorldOptions options;
  options.echoLog = false;
  return options;
}

/// A bundle folder for one test, a registry with the test classes, and a loader whose messages
/// are collected (and also sent to a log stream, as a world's would be).
struct ContentTest {
  fs::path root = FreshFolder();
  ComponentRegistry registry;
  LogStream log;
  std::vector<std::pair<LogType, std::string>> logged;
  ContentIssues issues{&log};
  Bundle bundle{root};
  ContentLoader loader{registry, bundle, issues};

  ContentTest() {
    log.SetEcho(false);
    log.AddHandler([this](const std::string& message, const std::string&, LogType type) { logged.emplace_back(type, message); });
    RegisterTestClasses(registry);
  }

  void Write(const std::string& path, const std::string& text) { WriteFile(root / path, text); }
  void Copy(const std::string& fixture, const std::string& path) {
    fs::create_directories((root / path).parent_path());
    fs::copy_file(FixtureFolder() / fixture, root / path, fs::copy_options::overwrite_existing);
  }

  /// A scene file of format 1 whose "objects" are `objects` (JSON text), with extra root members.
  SceneContent Load(const std::string& objects, const std::string& extra = {}) {
    const std::string text = "{\"format\": 1, \"objects\": " + objects + (extra.empty() ? "" : ", " + extra) + "}";
    return loader.LoadSceneText("scenes/test.json", text);
  }

  /// Every issue as "error: TEXT" or "warning: TEXT".
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const ContentIssue& issue : issues.All()) {
      out.push_back(std::string(issue.severity == ContentIssue::Severity::Error ? "error: " : "warning: ") + issue.Text());
    }
    return out;
  }
};

/// The scene's object at a path from its roots ("Stage/Item"); fails the test when missing.
inline SceneObject& At(const Scene& scene, const std::string& path) {
  const auto slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (int i = 0; i < scene.RootCount(); ++i) {
    if (scene.RootAt(i).name != first) continue;
    if (slash == std::string::npos) return scene.RootAt(i);
    if (SceneObject* found = scene.RootAt(i).FindPath(path.substr(slash + 1)).Get()) return *found;
  }
  throw std::runtime_error("no object at " + path);
}

}  // namespace engine::testing
