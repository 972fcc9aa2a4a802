/*
 * Finds a field by exact key, scanning in declaration order.
 */
#include "engine/content/field.h"

namespace engine {

const Field* FieldTable::Find(std::string_view key) const {
  for (const Field& field : m_fields) {
    if (field.Key() == key) return &field;
  }
  return nullptr;
}

}  // namespace engine
