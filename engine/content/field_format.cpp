/*
 * Writes a field's value as text for people to read, from its FieldType and a raw pointer to the
 * value. Append picks the C++ type to read by the field's kind, so the type and the slot must
 * belong together; a mismatch would misread memory. Lists and records call it again for each part.
 * The result resembles JSON, except that object and component references stand in angle brackets
 * and empty references are a bare none.
 */
#include "engine/content/field_format.h"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/content/field.h"
#include "engine/core/json_record.h"
#include "engine/core/text_format.h"

namespace engine {

namespace {

// Shortest text that reads back as the same float.
std::string FormatFloat(float value) {
  // Tries 6 to 9 significant digits and stops at the first text that reads back equal; 9 are
  // enough for any finite float. So 0.1f gives "0.1", while 16777216 fails at 6 and 7 digits and
  // passes at 8. NaN never compares equal and simply keeps the last text.
  char text[32];
  for (int precision = 6; precision <= 9; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return text;
}

// An object in no scene, such as one inside a template, is marked with "#", as in "#Enemy/Body".
std::string ObjectLabel(const SceneObject& object) {
  return (object.GetScene() == nullptr ? "#" : "") + object.Path();
}

// Tells components of the same class on one object apart by counting those before this one. The
// first gets no number, the second "[1]" and the third "[2]". typeid compares the actual class, so
// a derived class is not counted with its base.
std::string ComponentLabel(const Component& component) {
  const SceneObject& object = component.Object();
  const std::type_info& type = typeid(component);
  int before = 0;
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const Component& other = object.ComponentAt(i);
    if (&other == &component) break;
    before += typeid(other) == type;
  }
  std::string label = ObjectLabel(object) + ":" + component.TypeName();
  if (before > 0) label += "[" + std::to_string(before) + "]";
  return label;
}

void Append(std::string& out, const FieldType& type, const void* slot) {
  switch (type.Kind()) {
    case FieldKind::Bool: out += *static_cast<const bool*>(slot) ? "true" : "false"; return;
    case FieldKind::Int: out += std::to_string(static_cast<const IntFieldType&>(type).Get(slot)); return;
    case FieldKind::Float:
      // One kind covers both float and double, so the width has to be known before the slot is
      // read.
      out += static_cast<const PlainFieldType&>(type).IsDouble() ? FormatDouble(*static_cast<const double*>(slot))
                                                                 : FormatFloat(*static_cast<const float*>(slot));
      return;
    case FieldKind::String: out += JsonQuote(*static_cast<const std::string*>(slot)); return;
    case FieldKind::Vector2: {
      const Vec2 v = *static_cast<const Vec2*>(slot);
      out += "[" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + "]";
      return;
    }
    case FieldKind::Vector3: {
      const Vec3 v = *static_cast<const Vec3*>(slot);
      out += "[" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z) + "]";
      return;
    }
    case FieldKind::Color: {
      const Color c = *static_cast<const Color*>(slot);
      const std::string hex = FormatHexColor(c);
      // The hex form is used only if parsing it gives back exactly this colour. Otherwise four
      // numbers are written, so that a value the hex digits cannot hold is not silently rounded.
      if (ParseHexColor(hex) == c) {
        out += '"' + hex + '"';
      } else {
        out += "[" + FormatFloat(c.r) + ", " + FormatFloat(c.g) + ", " + FormatFloat(c.b) + ", " + FormatFloat(c.a) + "]";
      }
      return;
    }
    case FieldKind::Enum: {
      const auto& enumType = static_cast<const EnumFieldType&>(type);
      const std::int64_t value = enumType.Get(slot);
      const std::string_view name = enumType.NameOf(value);
      // A value that has no name still shows, as a bare number, while names are in quotes.
      out += name.empty() ? std::to_string(value) : JsonQuote(name);
      return;
    }
    case FieldKind::List: {
      const auto& listType = static_cast<const ListFieldType&>(type);
      out += '[';
      for (std::size_t i = 0; i < listType.Size(slot); ++i) {
        if (i > 0) out += ", ";
        // The element type is shared by the whole list; only the slot changes with the index.
        Append(out, listType.Element(), listType.At(slot, i));
      }
      out += ']';
      return;
    }
    case FieldKind::Record: {
      const auto& recordType = static_cast<const RecordFieldType&>(type);
      out += '{';
      bool first = true;
      for (const Field& field : recordType.Fields().All()) {
        if (!first) out += ", ";
        first = false;
        out += JsonQuote(field.Key()) + ": ";
        // The record's own slot serves as the owner from which each member's address is found.
        Append(out, field.Type(), field.Access(slot));
      }
      out += '}';
      return;
    }
    case FieldKind::ObjectRef: {
      const SceneObject* object = static_cast<const Ref<SceneObject>*>(slot)->Get();
      // The bare none cannot be mistaken for a string field holding "none", which would be in
      // quotes.
      out += object ? "<" + ObjectLabel(*object) + ">" : "none";
      return;
    }
    case FieldKind::ComponentRef: {
      // The pointer is fetched through the field type, since the slot's C++ type depends on the
      // component class it refers to.
      const Component* component = static_cast<const ComponentRefFieldType&>(type).Get(slot);
      out += component ? "<" + ComponentLabel(*component) + ">" : "none";
      return;
    }
    case FieldKind::Asset: {
      const Asset* asset = static_cast<const AssetFieldType&>(type).Get(slot);
      out += asset ? JsonQuote(asset->Path()) : "none";
      return;
    }
  }
}

}  // namespace

std::string FormatFieldValue(const FieldType& type, const void* slot) {
  std::string out;
  Append(out, type, slot);
  return out;
}

}  // namespace engine
