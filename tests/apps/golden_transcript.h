#pragma once

// Golden transcripts: the host calls a sample's script makes, one JSON line each, beside the
// script in examples/<sample>/<script>.<host>.jsonl (host "android" or "web"). Every host that
// plays the samples (the command line, the JNI bridge) is held to the same files.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace golden {

inline std::filesystem::path TranscriptOf(const std::filesystem::path& source, const std::string& sample,
                                          const std::string& script, const std::string& host = "android") {
  return source / "examples" / sample / (script + "." + host + ".jsonl");
}

// The web page's load-time event: {"eventName":"OnPreloadGame","data":{...}} as the one argument.
inline nlohmann::json PreloadEventOf(const nlohmann::json& call) {
  if (!call.is_object() || call.value("call", "") != "OnUnityEvent" || !call["args"].is_array() ||
      call["args"].size() != 1 || !call["args"][0].is_string()) {
    return nullptr;
  }
  nlohmann::json event = nlohmann::json::parse(call["args"][0].get<std::string>(), nullptr, false);
  if (!event.is_object() || event.value("eventName", "") != "OnPreloadGame") return nullptr;
  return event;
}

// The host parameters a sample's scripts are played with besides the catalog: the game data of
// `<sample>/gameDataJSON.json` when the sample has one, as a JSON file for `--extras` in
// `folder`; empty when there is none.
inline std::filesystem::path ExtrasOf(const std::filesystem::path& sample, const std::filesystem::path& folder) {
  const std::filesystem::path gameData = sample / "gameDataJSON.json";
  if (!std::filesystem::is_regular_file(gameData)) return {};
  std::ifstream in(gameData, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::create_directories(folder);
  const std::filesystem::path extras = folder / "extras.json";
  std::ofstream(extras, std::ios::binary) << nlohmann::json{{"gameDataJSON", text}}.dump();
  return extras;
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// The same calls, argument types and order, with equal values, except that load times are
// measured: in Android's "onPreloadGame" each argument need only be decimal text, in the web page's
// "OnPreloadGame" event each time need only be a number under the same name.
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
    const nlohmann::json wantEvent = PreloadEventOf(want);
    const nlohmann::json gotEvent = PreloadEventOf(got);
    if (!same && !wantEvent.is_null() && !gotEvent.is_null() && gotEvent["data"].is_object() &&
        gotEvent["data"].size() == wantEvent["data"].size()) {
      same = true;
      for (const auto& [key, value] : wantEvent["data"].items()) {
        same = same && gotEvent["data"].contains(key) && gotEvent["data"][key].is_number() && value.is_number();
      }
    }
    if (!same) return ::testing::AssertionFailure() << "call " << i << ": got " << lines[i] << "\n  want " << expected[i];
  }
  return ::testing::AssertionSuccess();
}

}  // namespace golden
