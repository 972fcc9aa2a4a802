#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <type_traits>
#include <vector>

#include "engine/content/asset.h"

namespace engine {

class Component;
class FieldTable;

/// The kinds of content field. Each C++ member type maps to one (see `FieldTypeOf`).
enum class FieldKind { Bool, Int, Float, String, Vector2, Vector3, Color, Enum, List, Record, ObjectRef, ComponentRef, Asset };

/// One named value of an enumeration, as content writes it.
struct EnumEntry {
  std::string_view name;
  std::int64_t value;

  template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
  constexpr EnumEntry(std::string_view entryName, E entryValue)
      : name(entryName), value(static_cast<std::int64_t>(entryValue)) {}
};

/// The names of an enumeration. An enum type used as a field declares them with a function found
/// by argument-dependent lookup, next to the enum:
///
///   enum class BattleState { START, PLAYERATTACK };
///   inline EnumNames ContentEnumNames(BattleState) {
///     return {{"START", BattleState::START}, {"PLAYERATTACK", BattleState::PLAYERATTACK}};
///   }
using EnumNames = std::vector<EnumEntry>;

/// How one C++ member type is read from content, printed and documented. There is one instance
/// per C++ type, made by `FieldTypeOf<T>()` and kept for the whole run. A "slot" is a pointer to
/// a member of that type.
class FieldType {
 public:
  FieldType(const FieldType&) = delete;
  FieldType& operator=(const FieldType&) = delete;
  virtual ~FieldType() = default;

  FieldKind Kind() const { return m_kind; }
  /// How docs and messages name the type: "int", "list of AllowedItems", "reference to AudioSource".
  virtual std::string Describe() const;

 protected:
  explicit FieldType(FieldKind kind) : m_kind(kind) {}

 private:
  FieldKind m_kind;
};

/// bool, std::string, Vec2, Vec3 and Color: the slot holds exactly that type. Float: a float or,
/// when `IsDouble`, a double. ObjectRef: a `Ref<SceneObject>`.
class PlainFieldType final : public FieldType {
 public:
  explicit PlainFieldType(FieldKind kind, bool isDouble = false) : FieldType(kind), m_isDouble(isDouble) {}
  bool IsDouble() const { return m_isDouble; }

 private:
  bool m_isDouble;
};

/// An integer member of any width; content values outside [Min, Max] are refused.
class IntFieldType : public FieldType {
 public:
  std::int64_t Min() const { return m_min; }
  std::int64_t Max() const { return m_max; }
  virtual void Set(void* slot, std::int64_t value) const = 0;
  virtual std::int64_t Get(const void* slot) const = 0;
  std::string Describe() const override;

 protected:
  IntFieldType(std::int64_t min, std::int64_t max) : FieldType(FieldKind::Int), m_min(min), m_max(max) {}

 private:
  std::int64_t m_min;
  std::int64_t m_max;
};

/// An enum member, written in content by name.
class EnumFieldType : public FieldType {
 public:
  const std::string& TypeName() const { return m_typeName; }
  /// Names in declaration order.
  const std::vector<std::pair<std::string, std::int64_t>>& Names() const { return m_names; }
  /// The value's name; empty when the value has none.
  std::string_view NameOf(std::int64_t value) const;
  /// False when no value has this exact name.
  bool ValueOf(std::string_view name, std::int64_t& value) const;
  virtual void Set(void* slot, std::int64_t value) const = 0;
  virtual std::int64_t Get(const void* slot) const = 0;
  std::string Describe() const override;

 protected:
  EnumFieldType(std::string typeName, const EnumNames& names);

 private:
  std::string m_typeName;
  std::vector<std::pair<std::string, std::int64_t>> m_names;
};

/// A `std::vector` member; content writes a JSON array.
class ListFieldType : public FieldType {
 public:
  virtual const FieldType& Element() const = 0;
  virtual std::size_t Size(const void* slot) const = 0;
  /// Replaces the list with `count` default-constructed elements; returns the first, the others
  /// following `ElementSize()` bytes apart.
  virtual void* Reset(void* slot, std::size_t count) const = 0;
  virtual void* At(void* slot, std::size_t index) const = 0;
  virtual const void* At(const void* slot, std::size_t index) const = 0;
  std::size_t ElementSize() const { return m_elementSize; }
  std::string Describe() const override;

 protected:
  explicit ListFieldType(std::size_t elementSize) : FieldType(FieldKind::List), m_elementSize(elementSize) {}

 private:
  std::size_t m_elementSize;
};

/// A plain struct with its own field list (`static FieldList<R> ContentFields()`). Content writes
/// a JSON object; a record starts as its constructor makes it and the stored values win.
class RecordFieldType : public FieldType {
 public:
  const std::string& TypeName() const { return m_typeName; }
  /// The record's fields, made on first use (so that a record may hold a list of itself).
  virtual const FieldTable& Fields() const = 0;
  /// A default-constructed record, to show the defaults.
  virtual std::shared_ptr<const void> MakeDefault() const = 0;
  std::string Describe() const override { return m_typeName; }

 protected:
  explicit RecordFieldType(std::string typeName) : FieldType(FieldKind::Record), m_typeName(std::move(typeName)) {}

 private:
  std::string m_typeName;
};

/// A `Ref<T>` member where T is a component class.
class ComponentRefFieldType : public FieldType {
 public:
  /// The component class T, without namespaces.
  const std::string& TargetName() const { return m_targetName; }
  virtual bool Accepts(const Component& component) const = 0;
  /// Points the slot at `component`, which must be accepted; null clears it.
  virtual void Set(void* slot, const Component* component) const = 0;
  /// The live target, or null.
  virtual const Component* Get(const void* slot) const = 0;
  std::string Describe() const override { return "reference to " + m_targetName; }

 protected:
  explicit ComponentRefFieldType(std::string targetName)
      : FieldType(FieldKind::ComponentRef), m_targetName(std::move(targetName)) {}

 private:
  std::string m_targetName;
};

/// A `std::shared_ptr<const T>` member where T is an asset class.
class AssetFieldType : public FieldType {
 public:
  AssetKind GetAssetKind() const { return m_assetKind; }
  /// The asset class T, without namespaces.
  const std::string& TargetName() const { return m_targetName; }
  /// Stores the asset; false (slot unchanged) when it is not a T.
  virtual bool Set(void* slot, std::shared_ptr<const Asset> asset) const = 0;
  virtual const Asset* Get(const void* slot) const = 0;
  virtual void Clear(void* slot) const = 0;
  std::string Describe() const override;

 protected:
  AssetFieldType(AssetKind kind, std::string targetName)
      : FieldType(FieldKind::Asset), m_assetKind(kind), m_targetName(std::move(targetName)) {}

 private:
  AssetKind m_assetKind;
  std::string m_targetName;
};

namespace field_detail {
const PlainFieldType& BoolType();
const PlainFieldType& FloatType();
const PlainFieldType& DoubleType();
const PlainFieldType& StringType();
const PlainFieldType& Vector2Type();
const PlainFieldType& Vector3Type();
const PlainFieldType& ColorType();
const PlainFieldType& ObjectRefType();
}  // namespace field_detail

}  // namespace engine
