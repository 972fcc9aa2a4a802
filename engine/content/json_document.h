#pragma once

// Internal to the content layer: includes simdjson, which only the engine library links.

#include <simdjson.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// One parsed content file. The reader is simdjson (fast, validating, bounded nesting); when it
/// refuses a text, the text is scanned again to tell the line and column of the fault. A document
/// keeps its buffers for the next parse.
class JsonDocument {
 public:
  JsonDocument() = default;
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

  /// Reads and parses a file; false with `error` set ("malformed JSON at line 3, column 7: ...").
  bool Load(const std::filesystem::path& file, std::string& error);
  /// Parses text (copied); false with `error` set.
  bool Parse(std::string_view text, std::string& error);
  /// The root value; valid after a successful parse, until the next one.
  simdjson::dom::element Root() const { return m_root; }

 private:
  /// Room for `size` bytes of text and simdjson's padding.
  char* Reserve(std::size_t size);
  bool ParseBuffer(std::string& error);

  simdjson::dom::parser m_parser;
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_capacity = 0;
  std::size_t m_size = 0;
  simdjson::dom::element m_root;
};

/// The members of an object value, the items of an array value; the value must be one. (Copies:
/// iterating the temporary result of `get_object()` directly would outlive it.)
inline simdjson::dom::object Members(simdjson::dom::element value) { return value.get_object().value_unsafe(); }
inline simdjson::dom::array Items(simdjson::dom::element value) { return value.get_array().value_unsafe(); }

}  // namespace engine
