/*
 * Describes a class known to content at run time, so that code without its C++ type can create
 * instances and reach their fields. The constructor joins the base's fields and the class's own
 * into one list, which the FindField calls search. A field found there is passed to Slot with an
 * instance to get the member's address. Creation, matching and address changes run through the
 * function pointers in Operations.
 */
#include "engine/content/content_type.h"

#include "engine/content/data_asset.h"
#include "engine/core/component.h"

namespace engine {

namespace {

// Keys are short: a loop the compiler inlines beats a call to memcmp here.
bool SameKey(const std::string& a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

ContentType::ContentType(std::string name, Category category, const std::type_info& cppType, const ContentType* base,
                         FieldTable ownFields, Operations operations)
    : m_name(std::move(name)),
      m_category(category),
      m_cppType(&cppType),
      m_base(base),
      m_ownFields(std::move(ownFields)),
      m_operations(operations) {
  // The base's list already includes its own bases, so one copy is enough: a base with a and b and
  // a class with c give a, b, c. The entries point into m_ownFields and at this object, so both
  // must stay where they are, and the base must outlive this type.
  if (m_base) m_allFields = m_base->m_allFields;
  for (const Field& field : m_ownFields.All()) m_allFields.push_back({&field, this});
}

bool ContentType::IsAbstract() const {
  return m_category == Category::Component ? m_operations.createComponent == nullptr
                                           : m_operations.createDataAsset == nullptr;
}

// The base's fields come first, so if a derived class repeats a key, the base's field is the one
// found.
const ContentType::BoundField* ContentType::FindField(std::string_view key) const {
  for (const BoundField& bound : m_allFields) {
    if (bound.field->Key() == key) return &bound;
  }
  return nullptr;
}

const ContentType::BoundField* ContentType::FindField(std::string_view key, std::size_t& cursor) const {
  const std::size_t count = m_allFields.size();
  // Starts at the cursor and wraps round once: with 4 fields and cursor 2 the order is 2, 3, 0, 1.
  // A cursor at or past the end starts at 0.
  std::size_t i = cursor < count ? cursor : 0;
  for (std::size_t step = 0; step < count; ++step, ++i) {
    if (i == count) i = 0;
    if (SameKey(m_allFields[i].field->Key(), key)) {
      // This may equal the count after the last field, which the next call turns into 0. A miss
      // leaves the cursor alone.
      cursor = i + 1;
      return &m_allFields[i];
    }
  }
  return nullptr;
}

// Types are compared by address, so each class needs exactly one ContentType object.
bool ContentType::IsA(const ContentType& other) const {
  for (const ContentType* type = this; type; type = type->m_base) {
    if (type == &other) return true;
  }
  return false;
}

bool ContentType::Matches(const Component& component) const {
  // The category has to be tested first, because `matches` gets an untyped pointer and takes it
  // for the base class of its own category.
  return m_category == Category::Component && m_operations.matches(static_cast<const void*>(&component));
}

bool ContentType::Matches(const DataAsset& asset) const {
  return m_category == Category::DataAsset && m_operations.matches(static_cast<const void*>(&asset));
}

std::unique_ptr<Component> ContentType::CreateComponent() const {
  return m_operations.createComponent ? m_operations.createComponent() : nullptr;
}

std::shared_ptr<DataAsset> ContentType::CreateDataAsset() const {
  return m_operations.createDataAsset ? m_operations.createDataAsset() : nullptr;
}

void* ContentType::Slot(const BoundField& field, Component& instance) const {
  // The pointer is first moved to the part of the class that declares the field, which may be a
  // base of this one, as the stored member pointer fits only an object of that class.
  return field.field->Access(field.declaredBy->PartOf(static_cast<void*>(&instance)));
}

const void* ContentType::Slot(const BoundField& field, const Component& instance) const {
  // The cast only lets both versions share one path; the result is const again.
  return Slot(field, const_cast<Component&>(instance));
}

void* ContentType::Slot(const BoundField& field, DataAsset& instance) const {
  return field.field->Access(field.declaredBy->PartOf(static_cast<void*>(&instance)));
}

const void* ContentType::Slot(const BoundField& field, const DataAsset& instance) const {
  return Slot(field, const_cast<DataAsset&>(instance));
}

}  // namespace engine
