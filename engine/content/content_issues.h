#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogStream;

/// The warning logged for a component type that no registered class has; the tracker watches for
/// this exact text.
std::string MissingScriptMessage(std::string_view typeName);

/// One thing wrong with content: where it is and what is wrong.
struct ContentIssue {
  enum class Severity { Warning, Error };

  Severity severity = Severity::Error;
  std::string file;        // relative to the bundle ("scenes/game.json")
  std::string objectPath;  // "Stage/Stage1/Item"; "#Enemy/Body" inside a template; may be empty
  std::string field;       // "BucketItem.speed", "BucketSpace.allowedItems[1].maxValue"; may be empty
  std::string message;     // "expected a number, got \"fast\""
  bool isMissingScript = false;

  /// "scenes/game.json: Stage/Stage1/Item: BucketItem.speed: expected a number, got \"fast\"",
  /// leaving out the parts that are empty.
  std::string Text() const;
};

/// Collects the issues of one or more loads and writes each to a log stream as it comes: errors
/// as Error "content: <text>", warnings as Warning "content: <text>", and the missing-script
/// warning as its exact message. Main thread only.
class ContentIssues {
 public:
  /// `log` may be null (tools that only collect); it must outlive this.
  explicit ContentIssues(LogStream* log = nullptr) : m_log(log) {}

  void Add(ContentIssue issue);
  void Error(std::string_view file, std::string_view objectPath, std::string_view field, std::string message);
  void Warning(std::string_view file, std::string_view objectPath, std::string_view field, std::string message);
  /// The component type `typeName` on the object is not registered.
  void MissingScript(std::string_view file, std::string_view objectPath, std::string_view typeName);

  const std::vector<ContentIssue>& All() const { return m_issues; }
  std::size_t ErrorCount() const { return m_errors; }
  std::size_t WarningCount() const { return m_issues.size() - m_errors; }

 private:
  LogStream* m_log;
  std::vector<ContentIssue> m_issues;
  std::size_t m_errors = 0;
};

}  // namespace engine
