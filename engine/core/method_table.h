#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;

/// The methods of a component class that can be called by name (delayed calls, button bindings in
/// content, animation events, messages from the host). Each class keeps one table that chains to
/// its base class's table. A method takes no argument or one string; callers that have an argument
/// pass it, the others pass "".
class MethodTable {
 public:
  using Method = std::function<void(Component&, const std::string& argument)>;

  MethodTable() = default;
  MethodTable(const MethodTable& base, std::initializer_list<std::pair<std::string_view, Method>> methods);

  /// The method with this exact name, searching this class first, then its bases; nullptr if none.
  const Method* Find(std::string_view name) const;

  /// Wraps a member function `void T::Name()` for the table.
  template <class T>
  static Method Bind(void (T::*method)()) {
    return [method](Component& target, const std::string&) { (static_cast<T&>(target).*method)(); };
  }
  /// Wraps a member function `void T::Name(const std::string&)` for the table.
  template <class T>
  static Method Bind(void (T::*method)(const std::string&)) {
    return [method](Component& target, const std::string& argument) { (static_cast<T&>(target).*method)(argument); };
  }

 private:
  const MethodTable* m_base = nullptr;
  std::vector<std::pair<std::string, Method>> m_methods;
};

}  // namespace engine
