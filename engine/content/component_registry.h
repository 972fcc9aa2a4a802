#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/content_type.h"
#include "engine/content/data_asset.h"
#include "engine/content/field.h"
#include "engine/core/component.h"

namespace engine {

/// The component and data-asset classes that content can name, with their fields. Every layer
/// registers its classes in an explicit registration function that the program calls at start-up
/// (never from static initialisers):
///
///   void RegisterBucketTemplate(ComponentRegistry& registry) {
///     registry.Register<DragAndDropSpace>();                  // a direct Component
///     registry.Register<BucketSpace, DragAndDropSpace>();     // inherits DragAndDropSpace's fields
///     registry.Register<ShooterEnemyAttribute>();             // a DataAsset class
///   }
///
/// A class is registered after its base. Its fields are its own `ContentFields()` (see field.h)
/// after those of its registered bases; a class without `ContentFields()` has only the inherited
/// ones. An abstract class can be registered as a base but content cannot create it. Content names
/// a class by its C++ name without namespaces, unless `Register` is given another name.
///
/// Registration checks, and throws `EngineStateError` for, programmer mistakes: a name used twice,
/// a class registered twice, a base not registered yet, a field key that a base already has, and
/// a concrete component class whose `Clone()` does not return its own class (a copy constructor is
/// all it needs: components the registry makes copy themselves; an override in a base that
/// returns the base's class would cut copies short).
class ComponentRegistry {
 public:
  ComponentRegistry();
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;
  ~ComponentRegistry();

  template <class T, class Base = std::conditional_t<std::is_base_of_v<DataAsset, T>, DataAsset, Component>>
  const ContentType& Register(std::string name = {});

  /// The class content names `name`; null when none.
  const ContentType* Find(std::string_view name) const;
  /// The class registered for exactly this C++ type; null when none.
  const ContentType* Find(const std::type_info& type) const;
  /// Every registered class, in registration order.
  const std::vector<const ContentType*>& Types() const { return m_order; }

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  const ContentType& Add(std::string name, ContentType::Category category, const std::type_info& type,
                         const std::type_info& base, FieldTable fields, ContentType::Operations operations);

  std::vector<std::unique_ptr<ContentType>> m_types;
  std::vector<const ContentType*> m_order;
  std::unordered_map<std::string, const ContentType*, NameHash, std::equal_to<>> m_byName;
  std::unordered_map<std::type_index, const ContentType*> m_byType;
};

namespace registry_detail {

template <class T>
FieldTable OwnFieldsOf() {
  if constexpr (requires { T::ContentFields(); }) {
    // A class without its own list sees its base's function; that list is the base's, not T's.
    if constexpr (std::is_same_v<decltype(T::ContentFields()), FieldList<T>>) {
      return FieldTable(T::ContentFields().Take());
    } else {
      return {};
    }
  } else {
    return {};
  }
}

}  // namespace registry_detail

template <class T, class Base>
const ContentType& ComponentRegistry::Register(std::string name) {
  constexpr bool isComponent = std::is_base_of_v<Component, T>;
  using Root = std::conditional_t<isComponent, Component, DataAsset>;
  static_assert(isComponent || std::is_base_of_v<DataAsset, T>, "only components and data assets are registered");
  static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "Base must be a base class of T");
  static_assert(std::is_base_of_v<Root, Base>, "Base must be Component, DataAsset or a class derived from them");

  ContentType::Operations operations;
  operations.partOf = [](void* instance) -> void* { return static_cast<T*>(static_cast<Root*>(instance)); };
  operations.matches = [](const void* instance) {
    return dynamic_cast<const T*>(static_cast<const Root*>(instance)) != nullptr;
  };
  if constexpr (!std::is_abstract_v<T>) {
    static_assert(std::is_default_constructible_v<T>, "a content class needs a default constructor");
    if constexpr (isComponent) {
      operations.createComponent = []() -> std::unique_ptr<Component> { return MakeComponent<T>(); };
    } else {
      operations.createDataAsset = []() -> std::shared_ptr<DataAsset> { return std::make_shared<T>(); };
    }
  }
  return Add(name.empty() ? TypeNameOf(typeid(T)) : std::move(name),
             isComponent ? ContentType::Category::Component : ContentType::Category::DataAsset, typeid(T), typeid(Base),
             registry_detail::OwnFieldsOf<T>(), operations);
}

}  // namespace engine
