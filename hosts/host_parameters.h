#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hosts {

/// The values a host hands the player at start: Android intent extras, or what the page's
/// functions return. Kept as text; int extras are read from the text.
class HostParameters {
 public:
  void Set(std::string name, std::string value) { m_values[std::move(name)] = std::move(value); }
  /// Takes "NAME=VALUE"; false when there is no '=' or the name is empty.
  bool SetFromAssignment(std::string_view assignment);
  /// Reads a JSON object of names to strings or numbers; returns an error text, "" on success.
  std::string LoadJsonFile(const std::filesystem::path& file);

  std::optional<std::string> Text(std::string_view name) const;
  /// The value as a whole number, or nullopt when absent or not a 32-bit whole number.
  std::optional<std::int32_t> Int(std::string_view name) const;

  /// Every name given, in order.
  std::vector<std::string> Names() const;

  /// The host parameter a page function returns ("UnityGetGameUrl" -> "catalogURL"); "" if none.
  static std::string_view ParameterOfPageFunction(std::string_view function);

 private:
  std::map<std::string, std::string, std::less<>> m_values;
};

}  // namespace hosts
