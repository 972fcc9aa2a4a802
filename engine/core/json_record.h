#pragma once

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

// JSON records: a plain struct lists its members once,
//
//   struct ScoreContract {
//     int score = 0;
//     static constexpr auto Fields() { return std::make_tuple(JsonField("score", &ScoreContract::score)); }
//   };
//
// and ToJson / FromJson write and read it. Member types: bool, integers, std::string, records, and
// std::vector of any of these.

namespace engine {

/// Malformed JSON, or a value of the wrong type or range; the message says what and where ("$.a[2].b").
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One member of a record: its JSON name and the struct member it maps to.
template <typename Owner, typename Member>
struct JsonFieldDef {
  std::string_view name;
  Member Owner::*member;
};

template <typename Owner, typename Member>
constexpr JsonFieldDef<Owner, Member> JsonField(std::string_view name, Member Owner::*member) {
  return {name, member};
}

template <typename T>
concept JsonRecordType = requires { T::Fields(); };

namespace json_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;

template <typename T>
constexpr bool kUnsupported = false;

void AppendString(std::string& out, std::string_view text);
void AppendSigned(std::string& out, std::int64_t value);
void AppendUnsigned(std::string& out, std::uint64_t value);

/// Where a value sits in the document; rendered only when an error is raised.
struct Path {
  const Path* parent = nullptr;
  std::string_view member;
  std::size_t index = 0;
  bool isIndex = false;

  Path Member(std::string_view name) const { return {this, name, 0, false}; }
  Path Index(std::size_t i) const { return {this, {}, i, true}; }
  std::string ToString() const;
};

/// A parsed document; the parser stays out of this header.
class Document {
 public:
  explicit Document(std::string_view text);
  ~Document();
  const nlohmann::json& Root() const { return *m_root; }

 private:
  std::unique_ptr<nlohmann::json> m_root;
};

bool IsNull(const nlohmann::json& node);
void ExpectObject(const nlohmann::json& node, const Path& path);
/// The member's value, or nullptr when absent.
const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view name);
std::size_t ExpectArray(const nlohmann::json& node, const Path& path);
const nlohmann::json& Element(const nlohmann::json& array, std::size_t index);
bool ReadBool(const nlohmann::json& node, const Path& path);
std::string ReadString(const nlohmann::json& node, const Path& path);
std::int64_t ReadSigned(const nlohmann::json& node, const Path& path, std::int64_t min, std::int64_t max);
std::uint64_t ReadUnsigned(const nlohmann::json& node, const Path& path, std::uint64_t max);

template <typename T>
void WriteValue(std::string& out, const T& value);

template <JsonRecordType T>
void WriteRecord(std::string& out, const T& record) {
  out += '{';
  bool first = true;
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              if (!first) out += ',';
              first = false;
              AppendString(out, field.name);
              out += ':';
              WriteValue(out, record.*(field.member));
            }(),
            ...);
      },
      T::Fields());
  out += '}';
}

template <typename T>
void WriteValue(std::string& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (kIsInteger<T> && std::is_signed_v<T>) {
    AppendSigned(out, value);
  } else if constexpr (kIsInteger<T>) {
    AppendUnsigned(out, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendString(out, value);
  } else if constexpr (IsVector<T>::value) {
    using Element = typename T::value_type;
    out += '[';
    bool first = true;
    for (const auto& element : value) {
      if (!first) out += ',';
      first = false;
      WriteValue<Element>(out, element);
    }
    out += ']';
  } else if constexpr (JsonRecordType<T>) {
    WriteRecord(out, value);
  } else {
    static_assert(kUnsupported<T>, "JSON records support bool, integers, std::string, records and std::vector");
  }
}

template <typename T>
void ReadValue(const nlohmann::json& node, T& out, const Path& path);

template <JsonRecordType T>
void ReadRecord(const nlohmann::json& node, T& record, const Path& path) {
  ExpectObject(node, path);
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              const nlohmann::json* member = FindMember(node, field.name);
              if (member != nullptr && !IsNull(*member)) ReadValue(*member, record.*(field.member), path.Member(field.name));
            }(),
            ...);
      },
      T::Fields());
}

template <typename T>
void ReadValue(const nlohmann::json& node, T& out, const Path& path) {
  if constexpr (std::is_same_v<T, bool>) {
    out = ReadBool(node, path);
  } else if constexpr (kIsInteger<T> && std::is_signed_v<T>) {
    out = static_cast<T>(ReadSigned(node, path, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  } else if constexpr (kIsInteger<T>) {
    out = static_cast<T>(ReadUnsigned(node, path, std::numeric_limits<T>::max()));
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = ReadString(node, path);
  } else if constexpr (IsVector<T>::value) {
    const std::size_t size = ExpectArray(node, path);
    T elements;
    elements.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
      typename T::value_type element{};
      ReadValue(Element(node, i), element, path.Index(i));
      elements.push_back(std::move(element));
    }
    out = std::move(elements);
  } else if constexpr (JsonRecordType<T>) {
    ReadRecord(node, out, path);
  } else {
    static_assert(kUnsupported<T>, "JSON records support bool, integers, std::string, records and std::vector");
  }
}

}  // namespace json_detail

/// `text` as one JSON string literal, escaped as records escape their strings.
inline std::string JsonQuote(std::string_view text) {
  std::string out;
  json_detail::AppendString(out, text);
  return out;
}

/// One JSON object: members in declaration order, names as declared, no white space. Strings are
/// fully escaped; an invalid UTF-8 byte sequence becomes U+FFFD, so the result is always valid JSON.
template <JsonRecordType T>
std::string ToJson(const T& record) {
  std::string out;
  json_detail::WriteRecord(out, record);
  return out;
}

/// Reads a record: members missing or null keep the struct's defaults, unknown members are
/// ignored, lists are replaced whole. Throws JsonError on malformed JSON or a wrong type or range.
template <JsonRecordType T>
T FromJson(std::string_view text) {
  const json_detail::Document document(text);
  T record{};
  json_detail::ReadRecord(document.Root(), record, json_detail::Path{});
  return record;
}

}  // namespace engine
