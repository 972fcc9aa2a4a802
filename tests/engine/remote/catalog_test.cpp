/*
 * Feeds JSON text to Catalog::Parse and checks what comes out of it and how bad input is refused.
 * Small helpers build a minimal valid catalog; the rejection table damages a fresh copy of it row
 * by row and looks for a fragment of the ContentError text, so the JSON path in the message is
 * tested too. The remaining tests cover lookups by key, brackets inside strings and the time a
 * very large catalog takes. Bundles exist here as catalog entries alone, with no archives behind
 * them.
 */
#include "engine/remote/catalog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/remote/remote_errors.h"

namespace engine {
namespace {

using nlohmann::json;

// Has the required form, 64 hex digits, and stands in no relation to real bundle content.
const std::string kDigest(64, 'a');

json Bundle(const std::string& name) {
  return {{"name", name}, {"location", name + ".zip"}, {"size", 1}, {"sha256", kDigest}};
}

json KeyEntry(json key, const std::string& bundle) { return {{"key", std::move(key)}, {"bundle", bundle}}; }

// Has one bundle and one key, so the rejection rows can damage index 0 of either array without
// first checking what is there.
json Minimal() { return {{"version", 1}, {"bundles", json::array({Bundle("b")})}, {"keys", json::array({KeyEntry("k", "b")})}}; }

TEST(Catalog, KeepsKeysOfAnyTypeInOrderAndListsWhatAKeyNeeds) {
  // The second "ui" and the key's own bundle among its dependencies are deliberate: they show how
  // repeats are merged. The upper-case digest and the size 0 of "fonts" are accepted input,
  // checked at the end of the test.
  json text = {
      {"version", 1},
      {"bundles", {Bundle("lesson7"), Bundle("ui"), {{"name", "fonts"}, {"location", "f"}, {"size", 0}, {"sha256", std::string(64, 'F')}}}},
      {"keys",
       {{{"key", "games/build/lesson7/main.unity"}, {"bundle", "lesson7"}, {"scene", "scenes/main.json"},
         {"dependencies", {"ui", "lesson7", "fonts", "ui"}}},
        KeyEntry(42, "ui"),
        KeyEntry({{"a", 1}}, "ui"),
        KeyEntry(nullptr, "fonts")}}};
  const Catalog catalog = Catalog::Parse(text.dump());

  EXPECT_EQ(catalog.KeyValues(), (std::vector<json>{"games/build/lesson7/main.unity", 42, {{"a", 1}}, nullptr}));
  const CatalogKey* scene = catalog.FindKey("games/build/lesson7/main.unity");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->scene, "scenes/main.json");
  std::vector<std::string> needed;
  for (const CatalogBundle* bundle : catalog.BundlesOf(*scene)) needed.push_back(bundle->name);
  // The listed order ui, lesson7, fonts, ui comes back without the second ui. The key's own bundle
  // lesson7 keeps its place in that order and is not added again.
  EXPECT_EQ(needed, (std::vector<std::string>{"ui", "lesson7", "fonts"}));

  EXPECT_NE(catalog.FindKey(42), nullptr);
  EXPECT_EQ(catalog.FindKey("42"), nullptr) << "keys compare as JSON values, type included";
  EXPECT_EQ(catalog.FindKey(json{{"a", 1}})->bundle, "ui");
  // The catalog gave this digest as 64 times 'F'; parsing turns it into lower case, so digests can
  // be compared as plain strings.
  EXPECT_EQ(catalog.FindBundle("fonts")->sha256, std::string(64, 'f'));
  EXPECT_EQ(catalog.FindBundle("fonts")->size, 0u);
}

TEST(Catalog, RejectsMalformedOrUnsafeCatalogsSayingWhere) {
  struct Row {
    const char* name;
    // Stays null in the rows that bring their own text, so it may be called only when `text` is
    // empty.
    std::function<void(json&)> change;
    std::string text;  // used instead of `change` when set
    const char* expected;
  };
  // Renames the bundle and the key's reference to it together. With the bundle alone renamed, the
  // key would name no bundle, and that error could hide the one about the name.
  auto bundleName = [](const char* name) { return [name](json& c) { c["bundles"][0]["name"] = name; c["keys"][0]["bundle"] = name; }; };
  auto scene = [](const char* path) { return [path](json& c) { c["keys"][0]["scene"] = path; }; };
  // Ends as the number 1 inside 100 arrays. Within the catalog the root object, the keys array and
  // the key entry add three levels, which makes 103.
  json deep = 1;
  for (int i = 0; i < 100; ++i) deep = json::array({deep});
  const std::vector<Row> rows = {
      {"not JSON", nullptr, "{\"version\": 1,", "not valid JSON"},
      {"not an object", nullptr, "[1, 2]", "$: must be an object"},
      {"no version", [](json& c) { c.erase("version"); }, "", "$: missing 'version'"},
      {"newer version", [](json& c) { c["version"] = 2; }, "", "$.version: unsupported version 2"},
      {"unknown member", [](json& c) { c["extra"] = 1; }, "", "$: unknown member \"extra\""},
      {"misspelt key member", [](json& c) { c["keys"][0]["dependecies"] = json::array(); }, "", "$.keys[0]: unknown member \"dependecies\""},
      {"keys not an array", [](json& c) { c["keys"] = json::object(); }, "", "$.keys: must be an array"},
      {"key without key", [](json& c) { c["keys"][0].erase("key"); }, "", "$.keys[0]: missing 'key'"},
      {"key names a missing bundle", [](json& c) { c["keys"][0]["bundle"] = "nope"; }, "", "$.keys[0].bundle: names no bundle of the catalog: \"nope\""},
      {"missing dependency", [](json& c) { c["keys"][0]["dependencies"] = {"b", "gone"}; }, "", "$.keys[0].dependencies[1]: names no bundle"},
      {"dependency not a string", [](json& c) { c["keys"][0]["dependencies"] = {3}; }, "", "$.keys[0].dependencies[0]: must be a string"},
      {"key twice", [](json& c) { c["keys"].push_back(KeyEntry("k", "b")); }, "", "$.keys[1].key: key \"k\" is listed twice"},
      {"bundle twice", [](json& c) { c["bundles"].push_back(Bundle("b")); }, "", "$.bundles[1].name: bundle \"b\" is listed twice"},
      {"bundle name with ..", bundleName(".."), "", "not a valid bundle name"},
      {"bundle name with a slash", bundleName("a/b"), "", "not a valid bundle name"},
      {"bundle name with a backslash", bundleName("a\\b"), "", "not a valid bundle name"},
      {"hidden bundle name", bundleName(".cache"), "", "not a valid bundle name"},
      {"empty bundle name", bundleName(""), "", "not a valid bundle name"},
      {"scene leaving the bundle", scene("../other/main.json"), "", "$.keys[0].scene: \"../other/main.json\" must be a relative path"},
      {"absolute scene", scene("/etc/passwd"), "", "must be a relative path"},
      {"scene with a backslash", scene("a\\..\\..\\b"), "", "must be a relative path"},
      {"empty location", [](json& c) { c["bundles"][0]["location"] = ""; }, "", "$.bundles[0].location: must not be empty"},
      {"negative size", [](json& c) { c["bundles"][0]["size"] = -1; }, "", "$.bundles[0].size: must be a whole number"},
      {"fractional size", [](json& c) { c["bundles"][0]["size"] = 1.5; }, "", "$.bundles[0].size: must be a whole number"},
      {"short digest", [](json& c) { c["bundles"][0]["sha256"] = "abc"; }, "", "$.bundles[0].sha256: must be 64 hex digits"},
      {"digest not hex", [](json& c) { c["bundles"][0]["sha256"] = std::string(63, 'a') + "g"; }, "", "must be 64 hex digits"},
      {"deeply nested key", [&](json& c) { c["keys"][0]["key"] = deep; }, "", "nested deeper than"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string text = row.text;
    // Damage is done to a fresh minimal catalog each time, so no row inherits the change of an
    // earlier one.
    if (text.empty()) {
      json catalog = Minimal();
      row.change(catalog);
      text = catalog.dump();
    }
    try {
      Catalog::Parse(text);
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      // Compares a fragment, which lets rows check the path, the reason or both. An exception of
      // another type is not caught here and fails the test.
      EXPECT_NE(std::string(e.what()).find(row.expected), std::string::npos) << e.what();
    }
  }
}

TEST(Catalog, BracketsInsideStringsDoNotCountAsNesting) {
  json catalog = Minimal();
  // The key holds 200 opening brackets, a backslash, a quote and 200 opening braces. A nesting
  // check that took the escaped quote for the end of the string would count the braces and refuse
  // the catalog, since 103 real levels are already too many.
  catalog["keys"][0]["key"] = std::string(200, '[') + "\\\"" + std::string(200, '{');
  EXPECT_EQ(Catalog::Parse(catalog.dump()).Keys()[0].key, catalog["keys"][0]["key"]);
}

// Speed is measured by bench/catalog_parse; this only catches a return to quadratic work, which
// took minutes for a key with this many dependencies.
TEST(Catalog, LargeCatalogsParseInLinearTime) {
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // Returns from the test at this point, so in such builds the catalog below is not even built.
  GTEST_SKIP() << "timed in optimised builds without sanitizers only";
#endif
  constexpr int kBundles = 150000;
  std::string text = R"({"version":1,"bundles":[)";
  std::string dependencies;
  for (int i = 0; i < kBundles; ++i) {
    const std::string name = "\"b" + std::to_string(i) + "\"";
    // The name already carries its quotes, so the same piece serves here and in the dependency
    // list. For i = 1 this appends a comma and an entry named "b1".
    text += (i > 0 ? "," : "") + std::string(R"({"name":)") + name + R"(,"location":"b.zip","size":1,"sha256":")" + kDigest + "\"}";
    dependencies += (i > 0 ? "," : "") + name;
  }
  // Key "k" belongs to b0 and also lists b0 among its dependencies, which is why 150000 bundles
  // are expected below and not 150001.
  text += R"(],"keys":[{"key":"k","bundle":"b0","dependencies":[)" + dependencies + "]}";
  // Adds the number keys 0 to 49999, all different, so the search for duplicate keys has to cope
  // with a long list as well.
  for (int i = 0; i < 50000; ++i) text += R"(,{"key":)" + std::to_string(i) + R"(,"bundle":"b1"})";
  text += "]}";
  // The clock starts after the text is built and also covers the BundlesOf call, so resolving the
  // long dependency list has to be fast too.
  const auto start = std::chrono::steady_clock::now();
  const Catalog parsed = Catalog::Parse(text);
  EXPECT_EQ(parsed.BundlesOf(parsed.Keys()[0]).size(), static_cast<std::size_t>(kBundles));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
}  // namespace engine
