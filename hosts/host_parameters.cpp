/*
 * Keeps a host's start values as text in one map and turns them into integers only when asked.
 * Assignments and JSON files both feed the map through Set, so a later value for a name replaces
 * an earlier one. Page functions are tied to the same values by a fixed table from function name
 * to parameter name.
 */
#include "hosts/host_parameters.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/text_format.h"

namespace hosts {

bool HostParameters::SetFromAssignment(std::string_view assignment) {
  const auto equals = assignment.find('=');
  // Only the first '=' splits the text: "a=b=c" gives "a" the value "b=c", and "a=" stores an
  // empty value.
  if (equals == std::string_view::npos || equals == 0) return false;
  Set(std::string(assignment.substr(0, equals)), std::string(assignment.substr(equals + 1)));
  return true;
}

std::string HostParameters::LoadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot read " + file.string();
  // With exceptions turned off, a syntax error gives a discarded value, which the next check turns
  // into error text.
  const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return file.string() + " is not a JSON object";
  // Values are stored as they are met, so when a value of another type ends the loop, the names
  // before it stay set.
  for (const auto& [name, value] : document.items()) {
    if (value.is_string()) {
      Set(name, value.get<std::string>());
    } else if (value.is_number_integer()) {
      Set(name, std::to_string(value.get<std::int64_t>()));
    } else if (value.is_number()) {
      Set(name, engine::FormatDouble(value.get<double>()));
    } else {
      return file.string() + ": " + name + " must be a string or a number";
    }
  }
  return "";
}

std::optional<std::string> HostParameters::Text(std::string_view name) const {
  const auto found = m_values.find(name);
  if (found == m_values.end()) return std::nullopt;
  return found->second;
}

std::optional<std::int32_t> HostParameters::Int(std::string_view name) const {
  const auto text = Text(name);
  if (!text) return std::nullopt;
  try {
    return engine::ParseInt32(*text);
  } catch (const engine::FormatError&) {
    return std::nullopt;
  }
}

std::string_view HostParameters::ParameterOfPageFunction(std::string_view function) {
  if (function == "UnityGetGameUrl") return "catalogURL";
  if (function == "UnityGetGameDir") return "catalogDir";
  if (function == "UnityGetGameJson") return "gameDataJSON";
  if (function == "UnityGetGameType") return "gameType";
  if (function == "UnityGetTimeoutSeconds") return "loadingTimeout";
  if (function == "UnityGetAccessModes") return "accessModes";
  if (function == "UnityGetScanSeconds") return "scanSeconds";
  return "";
}

std::vector<std::string> HostParameters::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, value] : m_values) names.push_back(name);
  return names;
}

}  // namespace hosts
