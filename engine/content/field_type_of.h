/*
 * Picks the single `FieldType` instance for a C++ member type at compile time. `FieldTypeOf` runs
 * through an ordered chain of tests: plain types get the shared instances, while the others
 * instantiate a template that casts the untyped slot back to the real type. Those casts are
 * unchecked, so a slot must point to a member of exactly the type its instance was made for. Lists
 * look up their element type when constructed, but records put off their field table until it is
 * first asked for, which is what allows recursive records.
 */
#pragma once

// The mapping from C++ member types to field types; included by field.h.

#include <concepts>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/content/audio_clip.h"
#include "engine/content/color.h"
#include "engine/content/data_asset.h"
#include "engine/content/field.h"
#include "engine/content/field_type.h"
#include "engine/content/font.h"
#include "engine/content/object_template.h"
#include "engine/content/sprite.h"
#include "engine/content/text_asset.h"
#include "engine/content/texture.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/type_name.h"

namespace engine {

namespace field_detail {

// Matches `std::vector` with any allocator and no other container.
template <class T>
struct ListTraits : std::false_type {};
template <class E, class A>
struct ListTraits<std::vector<E, A>> : std::true_type {};

template <class T>
struct RefTraits : std::false_type {};
template <class T>
struct RefTraits<Ref<T>> : std::true_type {
  using Target = T;
};

// Only a pointer to const matches: a `std::shared_ptr<Texture>` member falls through to the last
// `static_assert` of `FieldTypeOf`.
template <class T>
struct AssetTraits : std::false_type {};
template <class T>
struct AssetTraits<std::shared_ptr<const T>> : std::true_type {
  using Target = T;
};

// Depends on T so that a `static_assert` on it fires only when its branch is instantiated; a plain
// `false` could be rejected even if the branch were never used.
template <class T>
constexpr bool kUnsupported = false;

// The return type must name R itself. A struct that merely inherits `ContentFields` from a base
// gets the base's `FieldList` and does not count as a record.
template <class R>
concept ContentRecord = requires { R::ContentFields(); } && std::same_as<decltype(R::ContentFields()), FieldList<R>>;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { ContentEnumNames(e) } -> std::convertible_to<EnumNames>;
};

template <class T>
constexpr AssetKind AssetKindOf() {
  if constexpr (std::is_same_v<T, Texture>) {
    return AssetKind::Texture;
  } else if constexpr (std::is_same_v<T, Sprite>) {
    return AssetKind::Sprite;
  } else if constexpr (std::is_same_v<T, AudioClip>) {
    return AssetKind::AudioClip;
  } else if constexpr (std::is_same_v<T, TextAsset>) {
    return AssetKind::TextAsset;
  } else if constexpr (std::is_same_v<T, Font>) {
    return AssetKind::Font;
  } else if constexpr (std::is_same_v<T, ObjectTemplate>) {
    // The classes above must match exactly, but here any derived class is accepted. `DataAsset`
    // itself is refused.
    return AssetKind::ObjectTemplate;
  } else if constexpr (std::is_base_of_v<DataAsset, T> && !std::is_same_v<DataAsset, T>) {
    return AssetKind::DataAsset;
  } else {
    static_assert(kUnsupported<T>, "an asset field holds a Texture, Sprite, AudioClip, TextAsset, Font, "
                                   "ObjectTemplate or a class derived from DataAsset");
  }
}

template <class T>
class IntTypeOf final : public IntFieldType {
  // Limits and values travel as `std::int64_t`, which cannot hold the upper half of a 64-bit
  // unsigned range. Narrower unsigned types fit.
  static_assert(sizeof(T) < sizeof(std::int64_t) || std::is_signed_v<T>, "64-bit unsigned fields are not supported");

 public:
  IntTypeOf() : IntFieldType(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()) {}
  // The cast silently drops high bits, so the caller must check against Min and Max first: 300
  // stored in a `std::uint8_t` would become 44.
  void Set(void* slot, std::int64_t value) const override { *static_cast<T*>(slot) = static_cast<T>(value); }
  std::int64_t Get(const void* slot) const override { return static_cast<std::int64_t>(*static_cast<const T*>(slot)); }
};

template <class E>
class EnumTypeOf final : public EnumFieldType {
 public:
  // `E{}` only selects the overload by its type; the enum need not have a name for zero.
  EnumTypeOf() : EnumFieldType(TypeNameOf(typeid(E)), ContentEnumNames(E{})) {}
  void Set(void* slot, std::int64_t value) const override { *static_cast<E*>(slot) = static_cast<E>(value); }
  std::int64_t Get(const void* slot) const override { return static_cast<std::int64_t>(*static_cast<const E*>(slot)); }
};

template <class V>
class ListTypeOf final : public ListFieldType {
  using Element_ = typename V::value_type;
  // `std::vector<bool>` packs its values into bits, so it has no element addresses for `At` and
  // `Reset` to return.
  static_assert(!std::is_same_v<Element_, bool>, "std::vector<bool> cannot be a content field");

 public:
  // Making the element's type here cannot loop for a record R that holds a `std::vector<R>`: the
  // list asks for R's type, and R's constructor stores only a name without looking at its fields.
  ListTypeOf() : ListFieldType(sizeof(Element_)), m_element(&FieldTypeOf<Element_>()) {}
  const FieldType& Element() const override { return *m_element; }
  std::size_t Size(const void* slot) const override { return static_cast<const V*>(slot)->size(); }
  // The new elements are built before the swap, so an exception leaves the old list as it was. The
  // old elements die with `fresh`, which makes earlier pointers from `At` invalid. With a `count`
  // of 0 the result must not be dereferenced.
  void* Reset(void* slot, std::size_t count) const override {
    V fresh(count);
    static_cast<V*>(slot)->swap(fresh);
    return static_cast<V*>(slot)->data();
  }
  // There is no bounds check; `index` must be less than `Size(slot)`.
  void* At(void* slot, std::size_t index) const override { return &(*static_cast<V*>(slot))[index]; }
  const void* At(const void* slot, std::size_t index) const override {
    return &(*static_cast<const V*>(slot))[index];
  }

 private:
  const FieldType* m_element;
};

template <class R>
class RecordTypeOf final : public RecordFieldType {
 public:
  RecordTypeOf() : RecordFieldType(TypeNameOf(typeid(R))) {}
  const FieldTable& Fields() const override {
    // Runs once even when threads race, and runs again on the next call if it throws. Doing this
    // in the constructor would make a self-containing record ask for its own type while that
    // static is still being initialised, which is undefined behaviour.
    std::call_once(m_once, [this] { m_table = std::make_unique<FieldTable>(R::ContentFields().Take()); });
    return *m_table;
  }
  // The shared pointer remembers how to destroy an R, so erasing the type to `void` still runs the
  // right destructor.
  std::shared_ptr<const void> MakeDefault() const override { return std::make_shared<const R>(); }

 private:
  mutable std::once_flag m_once;
  mutable std::unique_ptr<FieldTable> m_table;
};

template <class T>
class ComponentRefTypeOf final : public ComponentRefFieldType {
 public:
  ComponentRefTypeOf() : ComponentRefFieldType(TypeNameOf(typeid(T))) {}
  bool Accepts(const Component& component) const override {
    if constexpr (std::is_same_v<T, Component>) {
      return true;
    } else {
      // A component of exactly the class T, the common case, without the cost of a type test.
      return &typeid(component) == &typeid(T) || dynamic_cast<const T*>(&component) != nullptr;
    }
  }
  // A null `component` stays null through the cast and so empties the reference.
  void Set(void* slot, const Component* component) const override {
    // `Accepts` has checked the class, so the cast down is exact.
    *static_cast<Ref<T>*>(slot) = Ref<T>(static_cast<const T*>(component));
  }
  const Component* Get(const void* slot) const override { return static_cast<const Ref<T>*>(slot)->Get(); }
};

template <class T>
class AssetTypeOf final : public AssetFieldType {
 public:
  AssetTypeOf() : AssetFieldType(AssetKindOf<T>(), TypeNameOf(typeid(T))) {}
  bool Set(void* slot, std::shared_ptr<const Asset> asset) const override {
    // The kind alone would not do, as different data-asset classes share one. A null asset fails
    // this cast too, so emptying a slot takes `Clear`.
    std::shared_ptr<const T> typed = std::dynamic_pointer_cast<const T>(std::move(asset));
    if (!typed) return false;
    *static_cast<std::shared_ptr<const T>*>(slot) = std::move(typed);
    return true;
  }
  const Asset* Get(const void* slot) const override { return static_cast<const std::shared_ptr<const T>*>(slot)->get(); }
  void Clear(void* slot) const override { static_cast<std::shared_ptr<const T>*>(slot)->reset(); }
};

}  // namespace field_detail

/// The field type of a member type:
///   bool; any integer type (int, std::int64_t, ...); float, double; std::string; Vec2; Vec3;
///   Color; an enum with `ContentEnumNames` (see `EnumNames`); std::vector of any of these;
///   a plain record with `static FieldList<R> ContentFields()`; Ref<SceneObject>; Ref<T> for a
///   component class T; std::shared_ptr<const T> for T one of Texture, Sprite, AudioClip,
///   TextAsset, Font, ObjectTemplate or a DataAsset class.
/// Any other type fails to compile.
template <class T>
const FieldType& FieldTypeOf() {
  using namespace field_detail;
  // This must precede the integer test, because `bool` is an integral type too and would become an
  // int from 0 to 1.
  if constexpr (std::is_same_v<T, bool>) {
    return BoolType();
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatType();
  } else if constexpr (std::is_same_v<T, double>) {
    return DoubleType();
  } else if constexpr (std::is_integral_v<T>) {
    // Each T has its own static, initialised once even across threads. Aliases of one type share
    // it.
    static const IntTypeOf<T> type;
    return type;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return StringType();
  } else if constexpr (std::is_same_v<T, Vec2>) {
    return Vector2Type();
  } else if constexpr (std::is_same_v<T, Vec3>) {
    return Vector3Type();
  } else if constexpr (std::is_same_v<T, Color>) {
    return ColorType();
  } else if constexpr (NamedEnum<T>) {
    static const EnumTypeOf<T> type;
    return type;
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(kUnsupported<T>, "an enum field needs `EnumNames ContentEnumNames(E)` next to the enum");
  } else if constexpr (ListTraits<T>::value) {
    static const ListTypeOf<T> type;
    return type;
  } else if constexpr (RefTraits<T>::value) {
    using Target = typename RefTraits<T>::Target;
    if constexpr (std::is_same_v<Target, SceneObject>) {
      return ObjectRefType();
    } else {
      // The test needs the full definition of `Target`; a forward declaration is not enough where
      // this is instantiated.
      static_assert(std::is_base_of_v<Component, Target>, "a reference field refers to a SceneObject or a component");
      static const ComponentRefTypeOf<Target> type;
      return type;
    }
  } else if constexpr (AssetTraits<T>::value) {
    static const AssetTypeOf<typename AssetTraits<T>::Target> type;
    return type;
  } else if constexpr (ContentRecord<T>) {
    static const RecordTypeOf<T> type;
    return type;
  } else {
    static_assert(kUnsupported<T>, "this member type cannot be a content field (see FieldTypeOf)");
  }
}

}  // namespace engine
