#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/content/field.h"

namespace engine {

class Component;
class DataAsset;

/// A component or data-asset class known to content: its content name, its registered base, its
/// fields and how to make one. Made by `ComponentRegistry::Register`.
class ContentType {
 public:
  enum class Category { Component, DataAsset };

  /// What the registry knows how to do with the C++ class; made by `Register<T>`.
  struct Operations {
    std::unique_ptr<Component> (*createComponent)() = nullptr;  // null when abstract
    std::shared_ptr<DataAsset> (*createDataAsset)() = nullptr;  // null when abstract
    // The class's own part of an instance, from the `Component*` or `DataAsset*` it is.
    void* (*partOf)(void* instance) = nullptr;
    // Whether the `Component*` or `DataAsset*` is of this class or a derived one.
    bool (*matches)(const void* instance) = nullptr;
  };

  /// A field as this class sees it: the field and the class that declares it.
  struct BoundField {
    const Field* field;
    const ContentType* declaredBy;
  };

  ContentType(std::string name, Category category, const std::type_info& cppType, const ContentType* base,
              FieldTable ownFields, Operations operations);
  ContentType(const ContentType&) = delete;
  ContentType& operator=(const ContentType&) = delete;

  /// The name content uses ("BucketSpace").
  const std::string& Name() const { return m_name; }
  Category GetCategory() const { return m_category; }
  const std::type_info& CppType() const { return *m_cppType; }
  /// The registered base class; null when the class derives directly from Component or DataAsset.
  const ContentType* Base() const { return m_base; }
  bool IsAbstract() const;

  /// The fields this class declares itself.
  const FieldTable& OwnFields() const { return m_ownFields; }
  /// Every field, the base classes' first.
  const std::vector<BoundField>& AllFields() const { return m_allFields; }
  /// The field with this key, declared here or in a base; null when none.
  const BoundField* FindField(std::string_view key) const;
  /// The same, looking first at the field after the one `cursor` names and then on from there
  /// (content usually lists fields in table order); `cursor` moves to the one found.
  const BoundField* FindField(std::string_view key, std::size_t& cursor) const;

  /// This class, or one derived from `other`.
  bool IsA(const ContentType& other) const;
  /// Whether the instance is of this class or a class derived from it.
  bool Matches(const Component& component) const;
  bool Matches(const DataAsset& asset) const;

  /// A new default instance; null for an abstract class or the other category.
  std::unique_ptr<Component> CreateComponent() const;
  std::shared_ptr<DataAsset> CreateDataAsset() const;

  /// The slot of `field` (declared by this class or a base) inside an instance of this class.
  /// Written before a component goes live: systems learn of later writes only through setters.
  void* Slot(const BoundField& field, Component& instance) const;
  const void* Slot(const BoundField& field, const Component& instance) const;
  void* Slot(const BoundField& field, DataAsset& instance) const;
  const void* Slot(const BoundField& field, const DataAsset& instance) const;

 private:
  void* PartOf(void* instance) const { return m_operations.partOf(instance); }

  std::string m_name;
  Category m_category;
  const std::type_info* m_cppType;
  const ContentType* m_base;
  FieldTable m_ownFields;
  std::vector<BoundField> m_allFields;
  Operations m_operations;
};

}  // namespace engine
