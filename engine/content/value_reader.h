#pragma once

// Internal to the content layer: reads field values from parsed JSON.

#include <bitset>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/json_document.h"
#include "engine/core/math_types.h"

namespace engine {

class ContentLoader;
class FieldType;
class ObjectTemplate;
class ReferenceResolver;
class SceneObject;

/// Where a value sits inside its object, for messages ("BucketSpace.allowedItems[1].maxValue").
/// Built on the stack while the reader descends; rendered only for a message.
struct FieldPath {
  const FieldPath* parent = nullptr;
  std::string_view name;
  std::size_t index = 0;
  bool isIndex = false;

  FieldPath Member(std::string_view memberName) const { return {this, memberName, 0, false}; }
  FieldPath Index(std::size_t i) const { return {this, {}, i, true}; }
  std::string ToString() const;
  /// Appends the same text as `ToString` to `text`.
  void AppendTo(std::string& text) const { AppendTo(text, text.size()); }

 private:
  void AppendTo(std::string& text, std::size_t start) const;
};

/// The object a value belongs to and the reference scope it reads in; `scope` is -1 where scene
/// references are not allowed (data asset files).
struct ValueSite {
  const SceneObject* object = nullptr;
  int scope = -1;
};

inline constexpr const char* kGivenTwice = "given twice; the first value is kept";

/// Which fields of one JSON object were already read. A key given twice is reported instead of
/// read again: a second read would replace a list whose items pending references point into.
class GivenFields {
 public:
  explicit GivenFields(std::size_t count) {
    if (count > kInline) m_more.resize(count - kInline);
  }
  /// Marks field `index` as read; false when it already was.
  bool Mark(std::size_t index) {
    if (index < kInline) {
      if (m_inline.test(index)) return false;
      m_inline.set(index);
      return true;
    }
    auto given = m_more.at(index - kInline);
    if (given) return false;
    given = true;
    return true;
  }

 private:
  static constexpr std::size_t kInline = 64;
  std::bitset<kInline> m_inline;
  std::vector<bool> m_more;
};

/// The object templates kept in the file being read ("#Name").
class TemplateSource {
 public:
  /// The template, built on first use; null with `error` set when there is none or it refers to
  /// itself.
  virtual std::shared_ptr<const ObjectTemplate> LocalTemplate(std::string_view name, std::string& error) = 0;

 protected:
  ~TemplateSource() = default;
};

/// Reads JSON values into field slots. A value that does not fit is reported with its file,
/// object and field, and leaves the slot as it was (its default). References are handed to the
/// resolver; assets are loaded through the loader.
class ValueReader {
 public:
  ValueReader(ContentLoader& loader, ReferenceResolver& references, TemplateSource* templates, std::string file);

  void Read(const FieldType& type, void* slot, simdjson::dom::element value, const ValueSite& site,
            const FieldPath& path);
  /// A 3D vector as `[x, y, z]`, `[x, y]` or `{"x": .., "y": .., "z": ..}`; false (reported) otherwise.
  bool ReadVector3(simdjson::dom::element value, Vec3& out, const ValueSite& site, const FieldPath& path);
  void Error(const ValueSite& site, const FieldPath& path, std::string message);
  void Error(const ValueSite& site, std::string_view field, std::string message);

  /// ", got \"fast\"" and the like: the value shown briefly.
  static std::string Got(simdjson::dom::element value);

 private:
  void ReadInt(const FieldType& type, void* slot, simdjson::dom::element value, const ValueSite& site,
               const FieldPath& path);
  void ReadColor(void* slot, simdjson::dom::element value, const ValueSite& site, const FieldPath& path);
  void ReadList(const FieldType& type, void* slot, simdjson::dom::element value, const ValueSite& site,
                const FieldPath& path);
  void ReadRecord(const FieldType& type, void* slot, simdjson::dom::element value, const ValueSite& site,
                  const FieldPath& path);
  void ReadReference(const FieldType& type, void* slot, simdjson::dom::element value, const ValueSite& site,
                     const FieldPath& path);
  void ReadAsset(const FieldType& type, void* slot, simdjson::dom::element value, const ValueSite& site,
                 const FieldPath& path);
  /// Reads 2 to `most` numbers from an array, or the named members of an object.
  bool ReadNumbers(simdjson::dom::element value, float* out, std::size_t least, std::size_t most,
                   const char* const* names, const ValueSite& site, const FieldPath& path, const char* what);

  ContentLoader& m_loader;
  ReferenceResolver& m_references;
  TemplateSource* m_templates;
  std::string m_file;
};

}  // namespace engine
