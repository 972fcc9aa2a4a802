/*
 * Parses JSON with simdjson from a padded buffer that the document owns and reuses, and explains
 * failures by line and column. `Load` and `Parse` both fill the buffer through `Reserve` and
 * finish in `ParseBuffer`. Only a refused text is read a second time, by nlohmann, to find the
 * place. A new load or parse overwrites the previous document, so elements taken from that one
 * must no longer be used.
 */
#include "engine/content/json_document.h"

#include "engine/content/json_syntax.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Finds where nlohmann's parser stops on a text that simdjson refused; nlohmann reports the byte
// position, simdjson only an error code. A SAX pass builds nothing, so any size or nesting is safe.
class ErrorFinder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool found = false;
  std::size_t position = 0;
  std::string message;

  // The value callbacks return true just to keep the parser going until it reaches the fault.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t bytePosition, const std::string&, const nlohmann::detail::exception& error) override {
    found = true;
    position = bytePosition;
    message = error.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> the part after the position.
    const auto column = message.find("column ");
    const auto colon = column == std::string::npos ? std::string::npos : message.find(": ", column);
    // If the wording has no such position part, the whole message is kept.
    if (colon != std::string::npos) message.erase(0, colon + 2);
    return false;
  }
};

std::string DescribeFault(std::string_view text, simdjson::error_code code) {
  ErrorFinder finder;
  nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
  // The parsers can disagree, for instance when simdjson refuses a text for its nesting depth; its
  // own message is used then.
  if (!finder.found) return std::string("malformed JSON: ") + simdjson::error_message(code);
  // nlohmann counts the byte it stopped on; line and column are 1-based, the column in bytes.
  const std::size_t stop = finder.position == 0 ? 0 : std::min(finder.position - 1, text.size());
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < stop; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(stop - lineStart + 1) + ": " +
         finder.message;
}

}  // namespace

char* JsonDocument::Reserve(std::size_t size) {
  if (size + simdjson::SIMDJSON_PADDING > m_capacity) {
    // The spare quarter saves reallocations when sizes creep up: 1000 bytes reserve 1250 plus the
    // padding. Old text is not carried over.
    m_capacity = size + size / 4 + simdjson::SIMDJSON_PADDING;
    m_buffer.reset(new char[m_capacity]);  // not zeroed: the text and the padding overwrite what is read
  }
  m_size = size;
  // simdjson may read this far past the end of the text, so these bytes must exist.
  std::memset(m_buffer.get() + size, 0, simdjson::SIMDJSON_PADDING);
  return m_buffer.get();
}

bool JsonDocument::Load(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec)) {
    error = "file not found";
    return false;
  }
  // Checked before `Reserve`, so an oversized file allocates nothing.
  if (size > simdjson::SIMDJSON_MAXSIZE_BYTES) {
    error = "file is too large";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  char* buffer = Reserve(static_cast<std::size_t>(size));
  // A file that has shrunk since it was measured fails here, instead of leaving stale buffer bytes
  // to be parsed.
  if (!in.read(buffer, static_cast<std::streamsize>(size))) {
    error = "file cannot be read";
    return false;
  }
  return ParseBuffer(error);
}

bool JsonDocument::Parse(std::string_view text, std::string& error) {
  std::memcpy(Reserve(text.size()), text.data(), text.size());
  return ParseBuffer(error);
}

bool JsonDocument::ParseBuffer(std::string& error) {
  std::string_view text(m_buffer.get(), m_size);
  // Skipped before either parser runs, so columns on the first line do not count the mark.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  // `false` tells simdjson not to copy the text, which relies on the padding from `Reserve`.
  // Skipping the mark moves only the start, so the padding still follows the end. `m_root` is
  // meaningful only after success.
  const simdjson::error_code code = m_parser.parse(text.data(), text.size(), false).get(m_root);
  if (code == simdjson::SUCCESS) return true;
  error = DescribeFault(text, code);
  return false;
}

JsonSyntaxChecker::JsonSyntaxChecker() : m_document(std::make_unique<JsonDocument>()) {}

// Deleting the document needs its complete type, which is known here.
JsonSyntaxChecker::~JsonSyntaxChecker() = default;

// Every check reuses the same buffer and parser, so one checker must not be used by two threads at
// once.
bool JsonSyntaxChecker::Check(std::string_view text, std::string& error) { return m_document->Parse(text, error); }

bool JsonSyntaxChecker::CheckFile(const std::filesystem::path& file, std::string& error) {
  return m_document->Load(file, error);
}

}  // namespace engine
