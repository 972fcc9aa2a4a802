#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace expressions {

/// Named values an expression may use, keys compared ignoring ASCII case. A new dictionary holds
/// "answer" = 0, "pi" and "e".
class VariableDictionary {
 public:
  VariableDictionary();

  /// Adds the variable or changes its value.
  void Set(std::string_view name, double value);
  /// Removes the variable; false when there was none.
  bool Remove(std::string_view name);
  /// The value's storage, stable until the variable is removed; nullptr when absent.
  const double* Find(std::string_view name) const;
  double* Find(std::string_view name);
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  std::size_t Size() const { return values.size(); }
  /// Changes whenever a variable is added or removed (not when a value changes), so that a
  /// parsed form that refers to variables knows when to be read again.
  std::uint64_t Generation() const { return generation; }

 private:
  std::map<std::string, double, std::less<>> values;  // keys lower-cased
  std::uint64_t generation = 0;
};

}  // namespace expressions
