/*
 * Does the untemplated work behind JSON records. Writing appends escaped strings and decimal
 * integers to a caller's buffer. Reading parses the text into a document that owns the node tree,
 * then hands out nodes that are checked for type and range as they are read. Each check takes the
 * path of its node, and a failure throws JsonError with that path and, for a wrong value, a short
 * excerpt of it.
 */
#include "engine/core/json_record.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>

namespace engine::json_detail {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at the start of text, or 0 when it is not one; then
// invalidLength is the length of its maximal ill-formed prefix (at least 1), which becomes one U+FFFD.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t& invalidLength) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  // Only the second byte has bounds that depend on the lead byte; later bytes are always 80..BF.
  // Leads C0 and C1 could only start overlong forms, so they fall to the invalid branch.
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;  // overlong forms
    if (lead == 0xED) secondHigh = 0x9F;  // UTF-16 surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;  // above U+10FFFF
  } else {
    invalidLength = 1;
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char low = i == 1 ? secondLow : 0x80;
    const unsigned char high = i == 1 ? secondHigh : 0xBF;
    if (i >= text.size() || static_cast<unsigned char>(text[i]) < low || static_cast<unsigned char>(text[i]) > high) {
      // The bytes before i were well formed, so they are replaced as one unit and byte i is
      // examined afresh. For E2 82 41 this gives 2: one U+FFFD, then a plain "A". Text that ends
      // early takes the same way out.
      invalidLength = i;
      return 0;
    }
  }
  return length;
}

std::string Excerpt(const nlohmann::json& node) {
  constexpr std::size_t kMaxShown = 40;
  // The default error handler of dump throws on invalid UTF-8, which would hide the error being
  // reported.
  std::string text = node.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
  return text;
}

[[noreturn]] void Fail(const Path& path, const std::string& what) { throw JsonError(path.ToString() + ": " + what); }

[[noreturn]] void FailType(const nlohmann::json& node, const Path& path, std::string_view expected) {
  Fail(path, "expected " + std::string(expected) + ", got " + node.type_name() + " " + Excerpt(node));
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      std::size_t invalidLength = 0;
      const std::size_t length = Utf8SequenceLength(text.substr(i), invalidLength);
      if (length == 0) {
        out += kReplacement;
        i += invalidLength;
      } else {
        out.append(text, i, length);
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0x0F];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

void AppendSigned(std::string& out, std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room and its error code needs no check.
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

void AppendUnsigned(std::string& out, std::uint64_t value) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

// Follows the parent pointers from leaf to root, then prints in reverse. The root has no parent
// and shows only as "$", so member a, index 2, member b gives "$.a[2].b". Every parent must still
// be alive here, since a path holds plain pointers to them.
std::string Path::ToString() const {
  std::vector<const Path*> chain;
  for (const Path* p = this; p->parent != nullptr; p = p->parent) chain.push_back(p);
  std::string out = "$";
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->isIndex) {
      out += '[' + std::to_string((*it)->index) + ']';
    } else {
      out += '.';
      out += (*it)->member;
    }
  }
  return out;
}

Document::Document(std::string_view text) {
  try {
    m_root = std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
  } catch (const nlohmann::json::exception& e) {
    // A syntax error, or a number too large for a double (out_of_range.406). Drops the library's
    // "[json.exception.parse_error.101] " tag; the rest names line and column, or the number.
    std::string_view what = e.what();
    const auto tagEnd = what.find("] ");
    if (tagEnd != std::string_view::npos) what.remove_prefix(tagEnd + 2);
    throw JsonError("invalid JSON: " + std::string(what));
  }
}

// Defined here because the header sees only a forward declaration of nlohmann::json, and
// unique_ptr needs the complete type to delete it.
Document::~Document() = default;

bool IsNull(const nlohmann::json& node) { return node.is_null(); }

void ExpectObject(const nlohmann::json& node, const Path& path) {
  if (!node.is_object()) FailType(node, path, "an object");
}

// The result points into the document and is valid only as long as the document lives.
const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view name) {
  const auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

std::size_t ExpectArray(const nlohmann::json& node, const Path& path) {
  if (!node.is_array()) FailType(node, path, "an array");
  return node.size();
}

// No bounds check: index must be below the size that ExpectArray returned for this array.
const nlohmann::json& Element(const nlohmann::json& array, std::size_t index) { return array[index]; }

bool ReadBool(const nlohmann::json& node, const Path& path) {
  if (!node.is_boolean()) FailType(node, path, "true or false");
  return node.get<bool>();
}

std::string ReadString(const nlohmann::json& node, const Path& path) {
  if (!node.is_string()) FailType(node, path, "a string");
  return node.get<std::string>();
}

std::int64_t ReadSigned(const nlohmann::json& node, const Path& path, std::int64_t min, std::int64_t max) {
  if (!node.is_number_integer()) FailType(node, path, "an integer");
  // The parser stores non-negative integers as unsigned, so these are compared as unsigned first;
  // cast to signed, 18446744073709551615 would become -1 and could pass. That branch tests max
  // alone, which relies on min being at most 0 and max at least 0, as the limits of a signed type
  // are.
  const bool inRange = node.is_number_unsigned() ? node.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                                                 : node.get<std::int64_t>() >= min && node.get<std::int64_t>() <= max;
  if (!inRange) {
    Fail(path, Excerpt(node) + " is out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
  }
  return node.is_number_unsigned() ? static_cast<std::int64_t>(node.get<std::uint64_t>()) : node.get<std::int64_t>();
}

std::uint64_t ReadUnsigned(const nlohmann::json& node, const Path& path, std::uint64_t max) {
  if (!node.is_number_integer()) FailType(node, path, "an integer");
  // A negative number such as -1 is stored as signed, so it fails here before the unsigned
  // comparison could misread it.
  if (!node.is_number_unsigned() || node.get<std::uint64_t>() > max) {
    Fail(path, Excerpt(node) + " is out of range [0, " + std::to_string(max) + "]");
  }
  return node.get<std::uint64_t>();
}

}  // namespace engine::json_detail
