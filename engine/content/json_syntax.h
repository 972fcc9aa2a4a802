#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class JsonDocument;

/// Checks texts for well-formed JSON, parsed the way content files are; keeps its buffers from one
/// check to the next.
class JsonSyntaxChecker {
 public:
  JsonSyntaxChecker();
  JsonSyntaxChecker(const JsonSyntaxChecker&) = delete;
  JsonSyntaxChecker& operator=(const JsonSyntaxChecker&) = delete;
  ~JsonSyntaxChecker();

  /// False with `error` set as the loader reports a malformed file ("malformed JSON at line 3,
  /// column 7: ...").
  bool Check(std::string_view text, std::string& error);
  /// The same for a file, read as the loader reads content files.
  bool CheckFile(const std::filesystem::path& file, std::string& error);

 private:
  std::unique_ptr<JsonDocument> m_document;
};

}  // namespace engine
