/*
 * Finds methods by name along a chain of tables, nearest first, so an entry hides one of the same
 * name further along the chain.
 */
#include "engine/core/method_table.h"

namespace engine {

// Only the address of the base is kept, so it must outlive this table.
MethodTable::MethodTable(const MethodTable& base,
                         std::initializer_list<std::pair<std::string_view, Method>> methods)
    : m_base(&base) {
  m_methods.reserve(methods.size());
  for (const auto& [name, method] : methods) m_methods.emplace_back(std::string(name), method);
}

const MethodTable::Method* MethodTable::Find(std::string_view name) const {
  for (const MethodTable* table = this; table; table = table->m_base) {
    for (const auto& [ownName, method] : table->m_methods) {
      if (ownName == name) return &method;
    }
  }
  return nullptr;
}

}  // namespace engine
