/*
 * Turns catalog JSON into checked bundles and keys, then answers lookups on them. simdjson builds
 * the document, small helpers pull typed members out of it, and the results are copied into
 * standard and nlohmann types because simdjson's values end with the parser. Bundles are read
 * before keys, since a key may name only listed bundles. A failed check throws a ContentError, so
 * no partly filled catalog comes out. FindKey, FindBundle and BundlesOf hand out pointers into the
 * catalog's own vectors, which must not outlive it.
 */
#include "engine/remote/catalog.h"

#include <simdjson.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>

#include "engine/remote/remote_errors.h"

namespace engine {

namespace {

using nlohmann::json;
using simdjson::dom::element;
using simdjson::dom::element_type;

// Key values may be any JSON and are compared and printed by recursive code; simdjson refuses
// deeper nesting while it parses, so no hostile catalog reaches that code.
constexpr std::size_t kMaxDepth = 64;
constexpr std::size_t kMaxNameLength = 100;

// Callers have checked the type.
simdjson::dom::object AsObject(element value) {
  simdjson::dom::object object;
  if (value.get(object) != simdjson::SUCCESS) return {};
  return object;
}

simdjson::dom::array AsArray(element value) {
  simdjson::dom::array array;
  if (value.get(array) != simdjson::SUCCESS) return {};
  return array;
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw ContentError(where + ": " + what);
}

// Writes the text as a JSON string, so quotes and control characters appear escaped in messages.
// The replace handler swaps invalid UTF-8 for a substitute character, where the default handler
// would throw an exception of its own.
std::string Quoted(std::string_view text) {
  return json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Refuses members outside the list, so a misspelt optional one such as "dependancies" is reported
// instead of being taken as absent.
void CheckMembers(element object, const std::string& where, std::initializer_list<std::string_view> known) {
  const simdjson::dom::object members = AsObject(object);
  for (const auto field : members) {
    if (std::find(known.begin(), known.end(), field.key) == known.end()) Fail(where, "unknown member " + Quoted(field.key));
  }
}

// A member present with the value null counts as found, so "scene": null fails later as not a
// string rather than reading as left out.
bool Find(element object, const char* name, element& value) {
  const simdjson::dom::object members = AsObject(object);
  return members.at_key(name).get(value) == simdjson::SUCCESS;
}

element Member(element object, const std::string& where, const char* name) {
  element value;
  if (!Find(object, name, value)) Fail(where, std::string("missing '") + name + "'");
  return value;
}

// Returns a copy, because the string view points into the parser's memory. An empty string passes
// here; what it means is for the caller to check.
std::string StringMember(element object, const std::string& where, const char* name) {
  const element value = Member(object, where, name);
  if (!value.is_string()) Fail(where + "." + name, "must be a string");
  return std::string(value.get_string().value_unsafe());
}

// The nesting is bounded by the parser's depth limit.
json ToJson(element value) {
  switch (value.type()) {
    case element_type::ARRAY: {
      json array = json::array();
      const simdjson::dom::array items = AsArray(value);
      for (const element item : items) array.push_back(ToJson(item));
      return array;
    }
    case element_type::OBJECT: {
      json object = json::object();
      const simdjson::dom::object members = AsObject(value);
      // A repeated member overwrites the earlier one: {"a":1,"a":2} becomes {"a":2}.
      for (const auto field : members) object[std::string(field.key)] = ToJson(field.value);
      return object;
    }
    case element_type::INT64: return value.get_int64().value_unsafe();
    // simdjson gives this type to whole numbers above the signed maximum, 9223372036854775807;
    // smaller ones arrive as INT64.
    case element_type::UINT64: return value.get_uint64().value_unsafe();
    case element_type::DOUBLE: return value.get_double().value_unsafe();
    case element_type::STRING: return std::string(value.get_string().value_unsafe());
    case element_type::BOOL: return value.get_bool().value_unsafe();
    case element_type::NULL_VALUE: return nullptr;
  }
  return nullptr;
}

bool IsHexDigest(std::string_view text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

CatalogBundle ParseBundle(element entry, const std::string& where) {
  if (!entry.is_object()) Fail(where, "must be an object");
  CheckMembers(entry, where, {"name", "location", "size", "sha256"});
  CatalogBundle bundle;
  bundle.name = StringMember(entry, where, "name");
  if (!Catalog::IsValidBundleName(bundle.name)) {
    Fail(where + ".name", Quoted(bundle.name) + " is not a valid bundle name (1 to 100 of A-Z a-z 0-9 . _ -, not starting with '.')");
  }
  bundle.location = StringMember(entry, where, "location");
  if (bundle.location.empty()) Fail(where + ".location", "must not be empty");
  const element size = Member(entry, where, "size");
  // A size such as 1024 arrives as a signed number, so both integer types must be accepted. -1
  // fails the sign test, and 10.5 or 1e3 fails because simdjson reads it as a double.
  if (!(size.is_uint64() || (size.is_int64() && size.get_int64().value_unsafe() >= 0))) {
    Fail(where + ".size", "must be a whole number of bytes, 0 or more");
  }
  bundle.size = size.get_uint64().value_unsafe();
  bundle.sha256 = StringMember(entry, where, "sha256");
  if (!IsHexDigest(bundle.sha256)) Fail(where + ".sha256", "must be 64 hex digits");
  // ContentCache accepts lower-case digests only, and a single spelling keeps one digest from
  // naming two folders.
  bundle.sha256 = Lower(std::move(bundle.sha256));
  return bundle;
}

// Checks the entry by itself; whether the bundles it names exist is left to Parse, which holds the
// bundle index.
CatalogKey ParseKey(element entry, const std::string& where) {
  if (!entry.is_object()) Fail(where, "must be an object");
  CheckMembers(entry, where, {"key", "bundle", "dependencies", "scene"});
  CatalogKey key;
  key.key = ToJson(Member(entry, where, "key"));
  key.bundle = StringMember(entry, where, "bundle");
  if (element deps; Find(entry, "dependencies", deps)) {
    if (!deps.is_array()) Fail(where + ".dependencies", "must be an array of bundle names");
    std::size_t i = 0;
    const simdjson::dom::array names = AsArray(deps);
    for (const element name : names) {
      if (!name.is_string()) Fail(where + ".dependencies[" + std::to_string(i) + "]", "must be a string");
      key.dependencies.emplace_back(name.get_string().value_unsafe());
      ++i;
    }
  }
  // This lookup only tests for presence; StringMember then checks the type. An empty string is
  // refused as a path, so an empty key.scene can only mean that the member was absent.
  if (element scene; Find(entry, "scene", scene)) {
    key.scene = StringMember(entry, where, "scene");
    if (!Catalog::IsSafeRelativePath(key.scene)) {
      Fail(where + ".scene", Quoted(key.scene) + " must be a relative path inside the bundle ('/'-separated, no '..')");
    }
  }
  return key;
}

}  // namespace

// The allowed set has no separator, and refusing a leading '.' rules out "." and "..", so the name
// stays a single path component. The empty test must come first, as front() needs a character.
bool Catalog::IsValidBundleName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

bool Catalog::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  // A backslash separates folders on some platforms, and a zero byte would end the path early in C
  // file calls.
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The bound is inclusive so that a trailing slash is caught: for "a/" the second round starts at
  // 2, the size, finds an empty part and refuses it. For "a/b" the start moves from 0 to 2 to 4
  // and the loop ends.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

Catalog Catalog::Parse(std::string_view text) {
  simdjson::dom::parser parser;
  // Allocating up front puts the depth limit in force before parsing. The minimum of 64 gives even
  // an empty text a buffer, so it goes on to fail as invalid JSON.
  if (const auto error = parser.allocate(std::max<std::size_t>(text.size(), 64), kMaxDepth); error != simdjson::SUCCESS) {
    throw ContentError(std::string("cannot be read: ") + simdjson::error_message(error));
  }
  // simdjson may read past the end of its input, so it gets a copy with padding behind it.
  const simdjson::padded_string padded(text);
  element root;
  if (const auto error = parser.parse(padded).get(root); error != simdjson::SUCCESS) {
    if (error == simdjson::DEPTH_ERROR) throw ContentError("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    throw ContentError(std::string("not valid JSON: ") + simdjson::error_message(error));
  }
  if (!root.is_object()) Fail("$", "must be an object");
  CheckMembers(root, "$", {"version", "keys", "bundles"});
  // Checked ahead of the lists, so another version is reported as such and not as an error in some
  // entry. The number must be an integer: 1.0 and "1" are refused.
  const element version = Member(root, "$", "version");
  if (!version.is_int64() || version.get_int64().value_unsafe() != kVersion) {
    Fail("$.version", "unsupported version " + simdjson::minify(version) + " (this player reads version " + std::to_string(kVersion) + ")");
  }

  Catalog catalog;
  const element bundles = Member(root, "$", "bundles");
  if (!bundles.is_array()) Fail("$.bundles", "must be an array");
  const simdjson::dom::array bundleList = AsArray(bundles);
  catalog.m_bundles.reserve(bundleList.size());
  for (const element entry : bundleList) {
    // An entry is either appended or ends the parse, so the count so far is both its index in the
    // JSON and its position in m_bundles.
    const std::size_t i = catalog.m_bundles.size();
    CatalogBundle bundle = ParseBundle(entry, "$.bundles[" + std::to_string(i) + "]");
    if (!catalog.m_bundleIndex.emplace(bundle.name, i).second) {
      Fail("$.bundles[" + std::to_string(i) + "].name", "bundle " + Quoted(bundle.name) + " is listed twice");
    }
    catalog.m_bundles.push_back(std::move(bundle));
  }
  const auto isBundle = [&](const std::string& name) { return catalog.m_bundleIndex.count(name) != 0; };

  const element keys = Member(root, "$", "keys");
  if (!keys.is_array()) Fail("$.keys", "must be an array");
  const simdjson::dom::array keyList = AsArray(keys);
  std::unordered_set<std::string> seenKeys;
  seenKeys.reserve(keyList.size());
  catalog.m_keys.reserve(keyList.size());
  for (const element entry : keyList) {
    const std::string where = "$.keys[" + std::to_string(catalog.m_keys.size()) + "]";
    CatalogKey key = ParseKey(entry, where);
    // Duplicates are found by their printed form. nlohmann sorts object members, so {"a":1,"b":2}
    // and {"b":2,"a":1} print alike and count as the same key.
    const std::string keyText = key.key.dump(-1, ' ', false, json::error_handler_t::replace);
    if (!seenKeys.insert(keyText).second) Fail(where + ".key", "key " + keyText + " is listed twice");
    if (!isBundle(key.bundle)) Fail(where + ".bundle", "names no bundle of the catalog: " + Quoted(key.bundle));
    for (std::size_t d = 0; d < key.dependencies.size(); ++d) {
      if (!isBundle(key.dependencies[d])) {
        Fail(where + ".dependencies[" + std::to_string(d) + "]", "names no bundle of the catalog: " + Quoted(key.dependencies[d]));
      }
    }
    catalog.m_keys.push_back(std::move(key));
  }
  return catalog;
}

std::vector<nlohmann::json> Catalog::KeyValues() const {
  std::vector<nlohmann::json> values;
  values.reserve(m_keys.size());
  for (const auto& key : m_keys) values.push_back(key.key);
  return values;
}

// Scans in catalog order and compares whole JSON values, so the cost grows with the number and
// size of the keys.
const CatalogKey* Catalog::FindKey(const nlohmann::json& key) const {
  for (const auto& entry : m_keys) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

const CatalogBundle* Catalog::FindBundle(std::string_view name) const {
  const auto found = m_bundleIndex.find(std::string(name));
  return found == m_bundleIndex.end() ? nullptr : &m_bundles[found->second];
}

// Duplicates are told by address, as each name has one entry in m_bundles. With dependencies a, b,
// a and own bundle b the result is a, b: a bundle keeps the place where it first came up.
std::vector<const CatalogBundle*> Catalog::BundlesOf(const CatalogKey& key) const {
  std::vector<const CatalogBundle*> needed;
  std::unordered_set<const CatalogBundle*> seen;
  auto add = [&](const std::string& name) {
    const CatalogBundle* bundle = FindBundle(name);
    // Parse has resolved the names of its own keys; a name unknown here, as in a key built
    // elsewhere, is skipped silently.
    if (bundle && seen.insert(bundle).second) needed.push_back(bundle);
  };
  for (const auto& name : key.dependencies) add(name);
  add(key.bundle);
  return needed;
}

}  // namespace engine
