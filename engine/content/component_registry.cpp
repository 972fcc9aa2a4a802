/*
 * Keeps the table of classes that content can name, and looks them up by name or by C++ type. Add
 * runs its checks first and stores the entry last, so a registration that throws leaves the
 * registry as it was. The entries are owned by one list, while both maps and the ordered list
 * point into them.
 */
#include "engine/content/component_registry.h"

#include <unordered_set>

#include "engine/core/engine_errors.h"

namespace engine {

ComponentRegistry::ComponentRegistry() = default;
ComponentRegistry::~ComponentRegistry() = default;

const ContentType& ComponentRegistry::Add(std::string name, ContentType::Category category, const std::type_info& type,
                                          const std::type_info& base, FieldTable fields,
                                          ContentType::Operations operations) {
  if (m_byName.count(name) != 0) throw EngineStateError("content type name '" + name + "' is registered twice");
  if (m_byType.count(std::type_index(type)) != 0) {
    throw EngineStateError("class " + TypeNameOf(type) + " is registered twice");
  }
  const ContentType* baseType = nullptr;
  // Component and DataAsset are the roots and have no entry of their own, so a class directly
  // below them gets a null base.
  if (base != typeid(Component) && base != typeid(DataAsset)) {
    const auto found = m_byType.find(std::type_index(base));
    if (found == m_byType.end()) {
      throw EngineStateError("register " + TypeNameOf(base) + " before " + TypeNameOf(type) + ", which derives from it");
    }
    baseType = found->second;
  }

  auto entry = std::make_unique<ContentType>(std::move(name), category, type, baseType, std::move(fields), operations);
  std::unordered_set<std::string_view> keys;
  // AllFields covers inherited fields as well, so a key that repeats one of a base's is caught
  // here too.
  for (const auto& bound : entry->AllFields()) {
    if (!keys.insert(bound.field->Key()).second) {
      throw EngineStateError(entry->Name() + " declares the field '" + bound.field->Key() + "' twice (or its base does)");
    }
  }
  if (category == ContentType::Category::Component && !entry->IsAbstract()) {
    // Copies of object templates rely on Clone; a class that forgets it would be sliced.
    const std::unique_ptr<Component> sample = entry->CreateComponent();
    std::unique_ptr<Component> copy;
    // A Clone that throws EngineStateError leaves the copy null, and the check below reports it
    // with the same message as a copy of the wrong class.
    try {
      copy = sample->Clone();
    } catch (const EngineStateError&) {
    }
    const Component* copied = copy.get();
    if (copied == nullptr || typeid(*copied) != type) {
      throw EngineStateError(TypeNameOf(type) +
                             " must copy itself as its own class: give it a copy constructor, and no Clone "
                             "override that returns another class");
    }
  }

  // The entry lives on the heap, so these pointers stay good when its unique_ptr moves into
  // m_types and when that vector grows.
  const ContentType& added = *entry;
  m_byName.emplace(added.Name(), &added);
  m_byType.emplace(std::type_index(type), &added);
  m_order.push_back(&added);
  m_types.push_back(std::move(entry));
  return added;
}

const ContentType* ComponentRegistry::Find(std::string_view name) const {
  const auto found = m_byName.find(name);
  return found == m_byName.end() ? nullptr : found->second;
}

const ContentType* ComponentRegistry::Find(const std::type_info& type) const {
  const auto found = m_byType.find(std::type_index(type));
  return found == m_byType.end() ? nullptr : found->second;
}

}  // namespace engine
