/*
 * Builds content faults into issues, keeps them in the order they come and passes each to the log
 * stream at once if there is one. Error, Warning and MissingScript each fill in an issue and hand
 * it to Add, the one place that changes the list and the error count, so the two stay in step.
 */
#include "engine/content/content_issues.h"

#include "engine/core/log_stream.h"

namespace engine {

std::string MissingScriptMessage(std::string_view typeName) {
  return "The referenced script (" + std::string(typeName) + ") on this Behaviour is missing!";
}

std::string ContentIssue::Text() const {
  std::string text;
  // The parts go from the widest place to the narrowest, so an issue with file "a.json", field "x"
  // and message "bad" reads "a.json: x: bad".
  for (const std::string* part : {&file, &objectPath, &field}) {
    if (part->empty()) continue;
    text += *part;
    text += ": ";
  }
  return text + message;
}

void ContentIssues::Add(ContentIssue issue) {
  const bool isError = issue.severity == ContentIssue::Severity::Error;
  if (m_log) {
    // Neither the place nor the "content: " prefix may be added here, as that would break the
    // exact match.
    if (issue.isMissingScript) {
      m_log->Warning(issue.message);
    } else {
      m_log->Write(isError ? LogType::Error : LogType::Warning, "content: " + issue.Text());
    }
  }
  // Adds 1 or 0. Warnings have no counter of their own, so a missing script shows up in
  // WarningCount through the list size.
  m_errors += isError;
  // Moving comes last because the logging above still reads the issue.
  m_issues.push_back(std::move(issue));
}

namespace {

ContentIssue MakeIssue(ContentIssue::Severity severity, std::string_view file, std::string_view objectPath,
                       std::string_view field, std::string message) {
  ContentIssue issue;
  issue.severity = severity;
  issue.file = file;
  issue.objectPath = objectPath;
  issue.field = field;
  issue.message = std::move(message);
  return issue;
}

}  // namespace

void ContentIssues::Error(std::string_view file, std::string_view objectPath, std::string_view field,
                          std::string message) {
  Add(MakeIssue(ContentIssue::Severity::Error, file, objectPath, field, std::move(message)));
}

void ContentIssues::Warning(std::string_view file, std::string_view objectPath, std::string_view field,
                            std::string message) {
  Add(MakeIssue(ContentIssue::Severity::Warning, file, objectPath, field, std::move(message)));
}

void ContentIssues::MissingScript(std::string_view file, std::string_view objectPath, std::string_view typeName) {
  ContentIssue issue = MakeIssue(ContentIssue::Severity::Warning, file, objectPath, {}, MissingScriptMessage(typeName));
  issue.isMissingScript = true;
  Add(std::move(issue));
}

}  // namespace engine
