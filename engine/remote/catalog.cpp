#include "engine/remote/catalog.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>

#include "engine/remote/remote_errors.h"

namespace engine {

namespace {

using nlohmann::json;

// Key values may be any JSON; a bound on nesting keeps hostile input from exhausting the stack.
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxNameLength = 100;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw ContentError(where + ": " + what);
}

std::string Quoted(std::string_view text) {
  return json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

void CheckMembers(const json& object, const std::string& where, std::initializer_list<std::string_view> known) {
  for (const auto& [name, value] : object.items()) {
    if (std::find(known.begin(), known.end(), name) == known.end()) Fail(where, "unknown member " + Quoted(name));
  }
}

const json& Member(const json& object, const std::string& where, const char* name) {
  auto found = object.find(name);
  if (found == object.end()) Fail(where, std::string("missing '") + name + "'");
  return *found;
}

std::string StringMember(const json& object, const std::string& where, const char* name) {
  const json& value = Member(object, where, name);
  if (!value.is_string()) Fail(where + "." + name, "must be a string");
  return value.get<std::string>();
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

CatalogBundle ParseBundle(const json& entry, const std::string& where) {
  if (!entry.is_object()) Fail(where, "must be an object");
  CheckMembers(entry, where, {"name", "location", "size", "sha256"});
  CatalogBundle bundle;
  bundle.name = StringMember(entry, where, "name");
  if (!Catalog::IsValidBundleName(bundle.name)) {
    Fail(where + ".name", Quoted(bundle.name) + " is not a valid bundle name (1 to 100 of A-Z a-z 0-9 . _ -, not starting with '.')");
  }
  bundle.location = StringMember(entry, where, "location");
  if (bundle.location.empty()) Fail(where + ".location", "must not be empty");
  const json& size = Member(entry, where, "size");
  if (!size.is_number_unsigned()) Fail(where + ".size", "must be a whole number of bytes, 0 or more");
  bundle.size = size.get<std::uint64_t>();
  bundle.sha256 = StringMember(entry, where, "sha256");
  if (!IsHexDigest(bundle.sha256)) Fail(where + ".sha256", "must be 64 hex digits");
  bundle.sha256 = Lower(std::move(bundle.sha256));
  return bundle;
}

CatalogKey ParseKey(const json& entry, const std::string& where) {
  if (!entry.is_object()) Fail(where, "must be an object");
  CheckMembers(entry, where, {"key", "bundle", "dependencies", "scene"});
  CatalogKey key;
  key.key = Member(entry, where, "key");
  key.bundle = StringMember(entry, where, "bundle");
  if (auto deps = entry.find("dependencies"); deps != entry.end()) {
    if (!deps->is_array()) Fail(where + ".dependencies", "must be an array of bundle names");
    for (std::size_t i = 0; i < deps->size(); ++i) {
      const json& name = (*deps)[i];
      if (!name.is_string()) Fail(where + ".dependencies[" + std::to_string(i) + "]", "must be a string");
      key.dependencies.push_back(name.get<std::string>());
    }
  }
  if (entry.contains("scene")) {
    key.scene = StringMember(entry, where, "scene");
    if (!Catalog::IsSafeRelativePath(key.scene)) {
      Fail(where + ".scene", Quoted(key.scene) + " must be a relative path inside the bundle ('/'-separated, no '..')");
    }
  }
  return key;
}

// Key values are compared and printed by recursive code, so their nesting is bounded. A scan for
// brackets outside strings does that in one pass; nlohmann-json's parse callback, which could do it
// too, made large catalogs take minutes.
void CheckDepth(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) throw ContentError("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}

json ParseJson(std::string_view text) {
  CheckDepth(text);
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    throw ContentError(std::string("not valid JSON: ") + e.what());
  }
}

}  // namespace

bool Catalog::IsValidBundleName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

bool Catalog::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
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
  const json root = ParseJson(text);
  if (!root.is_object()) Fail("$", "must be an object");
  CheckMembers(root, "$", {"version", "keys", "bundles"});
  const json& version = Member(root, "$", "version");
  if (!version.is_number_integer() || version.get<std::int64_t>() != kVersion) {
    Fail("$.version", "unsupported version " + version.dump() + " (this player reads version " + std::to_string(kVersion) + ")");
  }

  Catalog catalog;
  const json& bundles = Member(root, "$", "bundles");
  if (!bundles.is_array()) Fail("$.bundles", "must be an array");
  catalog.m_bundles.reserve(bundles.size());
  for (std::size_t i = 0; i < bundles.size(); ++i) {
    const std::string where = "$.bundles[" + std::to_string(i) + "]";
    catalog.m_bundles.push_back(ParseBundle(bundles[i], where));
  }
  for (std::size_t i = 0; i < catalog.m_bundles.size(); ++i) {
    const std::string& name = catalog.m_bundles[i].name;
    if (!catalog.m_bundleIndex.emplace(name, i).second) {
      Fail("$.bundles[" + std::to_string(i) + "].name", "bundle " + Quoted(name) + " is listed twice");
    }
  }
  const auto isBundle = [&](const std::string& name) { return catalog.m_bundleIndex.count(name) != 0; };

  const json& keys = Member(root, "$", "keys");
  if (!keys.is_array()) Fail("$.keys", "must be an array");
  std::unordered_set<std::string> seenKeys;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string where = "$.keys[" + std::to_string(i) + "]";
    CatalogKey key = ParseKey(keys[i], where);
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

std::vector<const CatalogBundle*> Catalog::BundlesOf(const CatalogKey& key) const {
  std::vector<const CatalogBundle*> needed;
  std::unordered_set<const CatalogBundle*> seen;
  auto add = [&](const std::string& name) {
    const CatalogBundle* bundle = FindBundle(name);
    if (bundle && seen.insert(bundle).second) needed.push_back(bundle);
  };
  for (const auto& name : key.dependencies) add(name);
  add(key.bundle);
  return needed;
}

}  // namespace engine
