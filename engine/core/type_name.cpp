/*
 * Turns run-time type information into a short class name by demangling it and cutting off the
 * namespaces.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string TypeNameOf(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  // Strip namespaces, but not the "::" inside template arguments.
  const auto templateStart = name.find('<');
  // Searching back from the first '<' turns "a::Box<b::Item>" into "Box<b::Item>".
  const auto lastScope = name.rfind("::", templateStart == std::string::npos ? std::string::npos : templateStart);
  if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
  return name;
}

}  // namespace engine
