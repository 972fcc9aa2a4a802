#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/field_type.h"

// Content fields. A component (or data asset, or plain record) lists the members that content
// may set, once, next to the class, as a static function returning a `FieldList` of the class:
//
//   struct AllowedItems {
//     std::string itemName;
//     int maxValue = 0;
//     int counter = 0;  // not stored: every record starts at 0
//     static FieldList<AllowedItems> ContentFields() {
//       return {{"itemName", &AllowedItems::itemName}, {"maxValue", &AllowedItems::maxValue}};
//     }
//   };
//
//   class BucketSpace : public DragAndDropSpace {
//    public:
//     int maximumItem = 0;
//     std::vector<AllowedItems> allowedItems;
//     Ref<SceneObject> itemCollide;
//     std::shared_ptr<const AudioClip> fullSound;
//
//     static FieldList<BucketSpace> ContentFields() {
//       return {{"maximumItem", &BucketSpace::maximumItem, "capacity in item values"},
//               {"allowedItems", &BucketSpace::allowedItems},
//               {"itemCollide", &BucketSpace::itemCollide},
//               {"fullSound", &BucketSpace::fullSound}};
//     }
//   };
//
// The key is the content key and, by convention, the member's name; the field kind follows from
// the member's C++ type (see `FieldTypeOf`), and the optional third part is a one-line
// description for the generated field reference. A class lists only its own members: the fields
// of a registered base class are inherited (see `ComponentRegistry`). The loader, the validator
// and the field reference all read these lists.

namespace engine {

template <class T>
const FieldType& FieldTypeOf();

/// One content field: its key, its type, and the member it sets, type-erased.
class Field {
 public:
  template <class Owner, class Member>
  Field(std::string_view key, Member Owner::*member, std::string_view doc = {})
      : m_key(key), m_doc(doc), m_type(&FieldTypeOf<Member>()), m_access(&AccessMember<Owner, Member>) {
    static_assert(sizeof member <= sizeof m_member, "member pointer too large");
    std::memcpy(m_member, &member, sizeof member);
  }

  const std::string& Key() const { return m_key; }
  /// One line for the field reference; may be empty.
  const std::string& Doc() const { return m_doc; }
  const FieldType& Type() const { return *m_type; }

  /// The member inside `owner`, which must point at an object of the class that lists the field.
  void* Access(void* owner) const { return m_access(m_member, owner); }
  const void* Access(const void* owner) const { return m_access(m_member, const_cast<void*>(owner)); }

 private:
  template <class Owner, class Member>
  static void* AccessMember(const unsigned char* stored, void* owner) {
    Member Owner::*member;
    std::memcpy(&member, stored, sizeof member);
    return &(static_cast<Owner*>(owner)->*member);
  }

  std::string m_key;
  std::string m_doc;
  const FieldType* m_type;
  void* (*m_access)(const unsigned char* stored, void* owner);
  alignas(std::max_align_t) unsigned char m_member[16];
};

/// The fields a class `Owner` declares itself; each entry must name a member of `Owner` (members
/// of a base class go in the base's list).
template <class Owner>
class FieldList {
 public:
  struct Entry : Field {
    template <class Member>
    Entry(std::string_view key, Member Owner::*member, std::string_view doc = {}) : Field(key, member, doc) {}
  };

  FieldList() = default;
  FieldList(std::initializer_list<Entry> entries) : m_fields(entries.begin(), entries.end()) {}

  std::vector<Field> Take() && { return std::move(m_fields); }

 private:
  std::vector<Field> m_fields;
};

/// The fields of one class or record, in declaration order.
class FieldTable {
 public:
  FieldTable() = default;
  explicit FieldTable(std::vector<Field> fields) : m_fields(std::move(fields)) {}

  const std::vector<Field>& All() const { return m_fields; }
  /// The field with this exact key, or null.
  const Field* Find(std::string_view key) const;

 private:
  std::vector<Field> m_fields;
};

}  // namespace engine

#include "engine/content/field_type_of.h"
