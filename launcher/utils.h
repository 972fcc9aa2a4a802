#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace launcher::Manager {

/// The entry-point rule of the catalog.
class Utils {
 public:
  static constexpr const char* mainSceneSuffix = "main.unity";

  /// The first key, in catalog order, that is a string of exactly four "/"-separated parts whose
  /// second is "build" and whose fourth is exactly "main.unity"; keys of any other JSON type are
  /// skipped. Throws `NoEntrypointException` ("couldn't find entrypoint scene") when none matches.
  static std::string GetEntryPoint(const std::vector<nlohmann::json>& keys);

 private:
  static bool IsMainScene(std::string_view key);
};

}  // namespace launcher::Manager
