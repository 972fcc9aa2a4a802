#pragma once

// Golden transcripts: the host calls a sample's script makes, one JSON line each, in
// tests/apps/goldens/<sample>/<script>.<host>.jsonl (host "android" or "web"). Every host that
// plays the samples (the command line, the JNI bridge) is held to the same file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace golden {

inline std::filesystem::path TranscriptOf(const std::filesystem::path& source, const std::string& sample,
                                          const std::string& script, const std::string& host = "android") {
  return source / "tests" / "apps" / "goldens" / sample / (script + "." + host + ".jsonl");
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Whether `got` is the web page's "OnPreloadGame" event with the same load times as `want`, each
// a whole number of seconds: the times are measured, so only their form is compared.
inline bool SamePagePreload(const nlohmann::json& got, const nlohmann::json& want) {
  const auto event = [](const nlohmann::json& call) {
    if (!call.is_object() || call.value("call", "") != "OnUnityEvent" || !call["args"].is_array() || call["args"].size() != 1 ||
        !call["args"][0].is_string()) {
      return nlohmann::json();
    }
    return nlohmann::json::parse(call["args"][0].get<std::string>(), nullptr, false);
  };
  const nlohmann::json a = event(got);
  const nlohmann::json b = event(want);
  if (!a.is_object() || !b.is_object() || b.value("eventName", "") != "OnPreloadGame" || a.value("eventName", "") != "OnPreloadGame" ||
      a.size() != b.size() || !a["data"].is_object() || !b["data"].is_object() || a["data"].size() != b["data"].size()) {
    return false;
  }
  for (const auto& [key, value] : b["data"].items()) {
    if (!a["data"].contains(key) || !a["data"][key].is_number_integer() || a["data"][key].get<long long>() < 0) return false;
  }
  return true;
}

// The same calls, argument types and order, with equal values, except that the load times of
// "onPreloadGame" are measured: there each argument need only be decimal text (and on the web
// page whole seconds).
inline ::testing::AssertionResult Matches(const std::vector<std::string>& lines, const std::filesystem::path& file) {
  const std::vector<std::string> expected = ReadLines(file);
  if (expected.empty()) return ::testing::AssertionFailure() << "no golden transcript in " << file;
  const std::regex decimal("[0-9]+([.,][0-9]+)?([eE][+-]?[0-9]+)?");
  for (std::size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
    if (i >= lines.size()) return ::testing::AssertionFailure() << "call " << i << " missing: " << expected[i];
    if (i >= expected.size()) return ::testing::AssertionFailure() << "call " << i << " extra: " << lines[i];
    const nlohmann::json want = nlohmann::json::parse(expected[i]);
    const nlohmann::json got = nlohmann::json::parse(lines[i], nullptr, false);
    bool same = got == want;
    if (!same && want.value("call", "") == "onPreloadGame" && got.is_object() && got.value("call", "") == "onPreloadGame" &&
        got.size() == want.size() && got["args"].is_array() && got["args"].size() == want["args"].size()) {
      same = true;
      for (const auto& arg : got["args"]) same = same && arg.is_string() && std::regex_match(arg.get<std::string>(), decimal);
    }
    same = same || SamePagePreload(got, want);
    if (!same) return ::testing::AssertionFailure() << "call " << i << ": got " << lines[i] << "\n  want " << expected[i];
  }
  return ::testing::AssertionSuccess();
}

}  // namespace golden
