/*
 * Holds the parts of the field types that need no template: their descriptions, the enum name
 * lookups and the shared instances of the plain kinds. Descriptions nest, since a list asks its
 * element for its text, so a list of `int` reads "list of int". Templates derived from these
 * classes add the typed slot access.
 */
#include "engine/content/field_type.h"

#include <limits>

namespace engine {

std::string FieldType::Describe() const {
  switch (m_kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "number";
    case FieldKind::String: return "text";
    case FieldKind::Vector2: return "2D vector";
    case FieldKind::Vector3: return "3D vector";
    case FieldKind::Color: return "colour";
    case FieldKind::ObjectRef: return "reference to an object";
    // The classes of these kinds override `Describe`. Listing them instead of writing a `default`
    // lets the compiler warn when a new kind is not handled here.
    case FieldKind::Enum:
    case FieldKind::List:
    case FieldKind::Record:
    case FieldKind::ComponentRef:
    case FieldKind::Asset: break;
  }
  return "value";
}

std::string IntFieldType::Describe() const {
  // Only the exact 32-bit range is shortened. A `std::uint8_t` field reads "int from 0 to 255",
  // and a 64-bit field shows its limits as well.
  if (m_min == std::numeric_limits<std::int32_t>::min() && m_max == std::numeric_limits<std::int32_t>::max()) {
    return "int";
  }
  return "int from " + std::to_string(m_min) + " to " + std::to_string(m_max);
}

EnumFieldType::EnumFieldType(std::string typeName, const EnumNames& names)
    : FieldType(FieldKind::Enum), m_typeName(std::move(typeName)) {
  m_names.reserve(names.size());
  // An `EnumEntry` only views its name, so the text is copied to live as long as this type.
  for (const EnumEntry& entry : names) m_names.emplace_back(std::string(entry.name), entry.value);
}

// When two names share a value, the one declared first wins. The returned view points into
// `m_names`.
std::string_view EnumFieldType::NameOf(std::int64_t value) const {
  for (const auto& [name, entryValue] : m_names) {
    if (entryValue == value) return name;
  }
  return {};
}

// Leaves `value` untouched when nothing matches; case counts.
bool EnumFieldType::ValueOf(std::string_view name, std::int64_t& value) const {
  for (const auto& [entryName, entryValue] : m_names) {
    if (entryName == name) {
      value = entryValue;
      return true;
    }
  }
  return false;
}

std::string EnumFieldType::Describe() const {
  std::string text = m_typeName + " (";
  for (std::size_t i = 0; i < m_names.size(); ++i) {
    if (i > 0) text += ", ";
    text += m_names[i].first;
  }
  return text + ")";
}

std::string ListFieldType::Describe() const { return "list of " + Element().Describe(); }

// Many classes share the data-asset kind, so the class name is needed there; the other kinds stand
// for one class each.
std::string AssetFieldType::Describe() const {
  if (m_assetKind == AssetKind::DataAsset) return "data asset " + m_targetName;
  return AssetKindName(m_assetKind);
}

namespace field_detail {

// Each accessor keeps a local static, built on the first call, so it works during static
// initialisation too and returns the same address every time.
const PlainFieldType& BoolType() {
  static const PlainFieldType type(FieldKind::Bool);
  return type;
}
const PlainFieldType& FloatType() {
  static const PlainFieldType type(FieldKind::Float);
  return type;
}
// Has the same kind as `FloatType`; the flag is what tells users of a slot to access a `double`
// instead of a `float`.
const PlainFieldType& DoubleType() {
  static const PlainFieldType type(FieldKind::Float, true);
  return type;
}
const PlainFieldType& StringType() {
  static const PlainFieldType type(FieldKind::String);
  return type;
}
const PlainFieldType& Vector2Type() {
  static const PlainFieldType type(FieldKind::Vector2);
  return type;
}
const PlainFieldType& Vector3Type() {
  static const PlainFieldType type(FieldKind::Vector3);
  return type;
}
const PlainFieldType& ColorType() {
  static const PlainFieldType type(FieldKind::Color);
  return type;
}
const PlainFieldType& ObjectRefType() {
  static const PlainFieldType type(FieldKind::ObjectRef);
  return type;
}

}  // namespace field_detail

}  // namespace engine
