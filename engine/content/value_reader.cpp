/*
 * Writes parsed JSON values into typed fields through untyped slot pointers. `Read` picks a branch
 * by the field's kind; lists and records call it again for their items with a path one step
 * longer, so nesting is plain recursion. A value that does not fit goes through `Error` to the
 * loader's issues, and reading goes on with its siblings. Assets are fetched on the spot, while
 * scene references are only queued in the resolver with the slot's address, so the object being
 * read must stay where it is until they are resolved.
 */
#include "engine/content/value_reader.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/content/color.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/content/field.h"
#include "engine/content/reference_resolver.h"
#include "engine/core/json_record.h"
#include "engine/core/type_name.h"

namespace engine {

using simdjson::dom::element;
using simdjson::dom::element_type;

namespace {

// Counted in bytes: a string of 41 bytes is shown as its first 40 followed by "...".
constexpr std::size_t kShownTextLength = 40;

bool IsNumber(element value) {
  const element_type type = value.type();
  return type == element_type::INT64 || type == element_type::UINT64 || type == element_type::DOUBLE;
}

// Call only after `IsNumber`: the default branch reads a double without checking that there is
// one.
inline double NumberOf(element value) {
  switch (value.type()) {
    case element_type::INT64: return static_cast<double>(value.get_int64().value_unsafe());
    case element_type::UINT64: return static_cast<double>(value.get_uint64().value_unsafe());
    default: return value.get_double().value_unsafe();
  }
}

/// The value as a double when it is a number: one look at its type.
inline bool NumberIn(element value, double& out) {
  // `out` keeps its old value when the result is false.
  switch (value.type()) {
    case element_type::INT64: out = static_cast<double>(value.get_int64().value_unsafe()); return true;
    case element_type::UINT64: out = static_cast<double>(value.get_uint64().value_unsafe()); return true;
    case element_type::DOUBLE: out = value.get_double().value_unsafe(); return true;
    default: return false;
  }
}

std::string KeysOf(const FieldTable& table) {
  std::string keys;
  for (const Field& field : table.All()) {
    if (!keys.empty()) keys += ", ";
    keys += field.Key();
  }
  return keys.empty() ? "no fields" : keys;
}

// Goes by the first letter, lower case only: "audio" gives "an audio", "sprite" gives "a sprite".
// An empty noun is tested first because `front()` needs a character.
std::string WithArticle(std::string_view noun) {
  const bool vowel = !noun.empty() && std::string_view("aeiou").find(noun.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(noun);
}

}  // namespace

std::string FieldPath::ToString() const {
  std::string text;
  AppendTo(text);
  return text;
}

// Recurses to the parent first, so the outermost name is written first. `start` is where this path
// begins in `text`: a dot goes only between parts of the path, not after words the caller had
// already put there. "items", index 1, "max" becomes "items[1].max".
void FieldPath::AppendTo(std::string& text, std::size_t start) const {
  if (parent) parent->AppendTo(text, start);
  if (isIndex) {
    text += '[';
    text += std::to_string(index);
    text += ']';
  } else if (!name.empty()) {
    if (text.size() > start) text += '.';
    text += name;
  }
}

// The loader and resolver are held by reference and must outlive the reader. `templates` may be
// null, in which case `ReadAsset` reports any "#Name" path.
ValueReader::ValueReader(ContentLoader& loader, ReferenceResolver& references, TemplateSource* templates,
                         std::string file)
    : m_loader(loader), m_references(references), m_templates(templates), m_file(std::move(file)) {}

void ValueReader::Error(const ValueSite& site, const FieldPath& path, std::string message) {
  Error(site, path.ToString(), std::move(message));
}

void ValueReader::Error(const ValueSite& site, std::string_view field, std::string message) {
  m_loader.Issues().Error(m_file, m_references.Label(site.object, site.scope), field, std::move(message));
}

std::string ValueReader::Got(element value) {
  switch (value.type()) {
    case element_type::ARRAY: return ", got an array";
    case element_type::OBJECT: return ", got an object";
    case element_type::NULL_VALUE: return ", got null";
    case element_type::STRING: {
      std::string_view text = value.get_string().value_unsafe();
      std::string shown = JsonQuote(text.substr(0, kShownTextLength));
      // The last character is the closing quote, so the dots go in just before it and stay inside
      // the quotes.
      if (text.size() > kShownTextLength) shown.insert(shown.size() - 1, "...");
      return ", got " + shown;
    }
    default: return ", got " + simdjson::to_string(value);
  }
}

// The casts of `slot` are unchecked: it must point at an object of exactly the type that `type`
// describes.
void ValueReader::Read(const FieldType& type, void* slot, element value, const ValueSite& site,
                       const FieldPath& path) {
  switch (type.Kind()) {
    case FieldKind::Bool:
      if (value.type() == element_type::BOOL) {
        *static_cast<bool*>(slot) = value.get_bool().value_unsafe();
      } else {
        Error(site, path, "expected true or false" + Got(value));
      }
      return;
    case FieldKind::Int: ReadInt(type, slot, value, site, path); return;
    case FieldKind::Float: {
      double number = 0;
      if (!NumberIn(value, number)) {
        Error(site, path, "expected a number" + Got(value));
        return;
      }
      if (static_cast<const PlainFieldType&>(type).IsDouble()) {
        *static_cast<double*>(slot) = number;
      } else if (std::fabs(number) > FLT_MAX) {
        // Checked before the cast, since converting a double beyond the float range is undefined.
        // 1e39 is refused for a float but accepted for a double.
        Error(site, path, "number " + simdjson::to_string(value) + " is too large for a float");
      } else {
        *static_cast<float*>(slot) = static_cast<float>(number);
      }
      return;
    }
    case FieldKind::String:
      if (value.type() == element_type::STRING) {
        // Made and moved in: cheaper than assigning the text, which goes through the general replace.
        *static_cast<std::string*>(slot) = std::string(value.get_string().value_unsafe());
      } else {
        Error(site, path, "expected a string" + Got(value));
      }
      return;
    case FieldKind::Vector2: {
      static const char* const kNames[] = {"x", "y"};
      // Read into a local first, so a bad vector leaves the slot untouched.
      float xy[2] = {0, 0};
      if (ReadNumbers(value, xy, 2, 2, kNames, site, path, "a 2D vector [x, y]")) {
        *static_cast<Vec2*>(slot) = {xy[0], xy[1]};
      }
      return;
    }
    case FieldKind::Vector3: ReadVector3(value, *static_cast<Vec3*>(slot), site, path); return;
    case FieldKind::Color: ReadColor(slot, value, site, path); return;
    case FieldKind::Enum: {
      const auto& enumType = static_cast<const EnumFieldType&>(type);
      std::int64_t number = 0;
      if (value.type() == element_type::STRING && enumType.ValueOf(value.get_string().value_unsafe(), number)) {
        enumType.Set(slot, number);
        return;
      }
      // Reached by values that are not strings as well as by unknown names: an enum is not
      // accepted by its number.
      std::string names;
      for (const auto& entry : enumType.Names()) names += (names.empty() ? "" : ", ") + entry.first;
      Error(site, path, "expected one of " + names + Got(value));
      return;
    }
    case FieldKind::List: ReadList(type, slot, value, site, path); return;
    case FieldKind::Record: ReadRecord(type, slot, value, site, path); return;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: ReadReference(type, slot, value, site, path); return;
    case FieldKind::Asset: ReadAsset(type, slot, value, site, path); return;
  }
}

void ValueReader::ReadInt(const FieldType& type, void* slot, element value, const ValueSite& site,
                          const FieldPath& path) {
  const auto& intType = static_cast<const IntFieldType&>(type);
  std::int64_t number = 0;
  bool inRange = true;
  switch (value.type()) {
    case element_type::INT64: number = value.get_int64().value_unsafe(); break;
    // simdjson uses UINT64 only for integers above the int64 maximum, so the value is out of range
    // without being read.
    case element_type::UINT64: inRange = false; break;
    case element_type::DOUBLE: {
      // 3.0 is an integer that an exporter wrote as a float; 3.5 is not.
      const double d = value.get_double().value_unsafe();
      if (d != std::floor(d)) {
        Error(site, path, "expected an integer" + Got(value));
        return;
      }
      // Casting a double outside int64 is undefined, so the bounds sit a little inside 2^63, about
      // 9.223e18.
      inRange = d >= -9.2e18 && d <= 9.2e18;
      if (inRange) number = static_cast<std::int64_t>(d);
      break;
    }
    default: Error(site, path, "expected an integer" + Got(value)); return;
  }
  // `inRange` has to be tested too: when it is false, `number` is still 0 and could pass the
  // limits.
  if (!inRange || number < intType.Min() || number > intType.Max()) {
    Error(site, path,
          "integer " + simdjson::to_string(value) + " is outside " + std::to_string(intType.Min()) + ".." +
              std::to_string(intType.Max()));
    return;
  }
  intType.Set(slot, number);
}

// `most` must be 2 to 4. `out` must already hold the defaults for the optional numbers, and it is
// written only when the whole value fits.
bool ValueReader::ReadNumbers(element value, float* out, std::size_t least, std::size_t most,
                              const char* const* names, const ValueSite& site, const FieldPath& path, const char* what) {
  // Starting from the caller's values lets omitted numbers keep them: a colour [1, 0, 0] read over
  // {0, 0, 0, 1} ends with alpha 1.
  float read[4] = {out[0], out[1], most > 2 ? out[2] : 0, most > 3 ? out[3] : 0};
  if (value.type() == element_type::ARRAY) {
    const simdjson::dom::array array = Items(value);
    const std::size_t count = array.size();
    bool ok = count >= least && count <= most;
    std::size_t i = 0;
    for (element item : array) {
      double number = 0;
      // A wrong count stops the loop at its first item, so `read` is never written past its end.
      if (!ok || !NumberIn(item, number)) {
        ok = false;
        break;
      }
      read[i++] = static_cast<float>(number);
    }
    if (!ok) {
      Error(site, path, std::string("expected ") + what);
      return false;
    }
  } else if (value.type() == element_type::OBJECT) {
    // Bit i is set once names[i] has been read. With `least` 2 the required mask is 3: {"x": 1,
    // "z": 2} sets bits 0 and 2, and 5 & 3 is 1, so the missing y is caught.
    std::size_t seen = 0;
    for (auto [key, item] : Members(value)) {
      std::size_t i = 0;
      while (i < most && key != names[i]) ++i;
      double number = 0;
      // `i == most` means the key matched no name, so one unknown member refuses the whole object.
      if (i == most || !NumberIn(item, number)) {
        Error(site, path, std::string("expected ") + what + "; '" + std::string(key) + "' is not a number member of it");
        return false;
      }
      read[i] = static_cast<float>(number);
      seen |= std::size_t{1} << i;
    }
    // The first `least` members are required.
    if ((seen & ((std::size_t{1} << least) - 1)) != (std::size_t{1} << least) - 1) {
      Error(site, path, std::string("expected ") + what);
      return false;
    }
  } else {
    Error(site, path, std::string("expected ") + what + Got(value));
    return false;
  }
  // Element by element: a copy of `most` floats would be a call to memcpy.
  out[0] = read[0];
  out[1] = read[1];
  if (most > 2) out[2] = read[2];
  if (most > 3) out[3] = read[3];
  return true;
}

bool ValueReader::ReadVector3(element value, Vec3& out, const ValueSite& site, const FieldPath& path) {
  static const char* const kNames[] = {"x", "y", "z"};
  float xyz[3] = {out.x, out.y, out.z};  // [x, y] keeps z
  // On failure `out` is unchanged. On success {"x": 1, "y": 2} read over (0, 0, 5) gives (1, 2,
  // 5).
  if (!ReadNumbers(value, xyz, 2, 3, kNames, site, path, "a 3D vector [x, y, z]")) return false;
  out = {xyz[0], xyz[1], xyz[2]};
  return true;
}

void ValueReader::ReadColor(void* slot, element value, const ValueSite& site, const FieldPath& path) {
  static const char* const kNames[] = {"r", "g", "b", "a"};
  auto& color = *static_cast<Color*>(slot);
  if (value.type() == element_type::STRING) {
    if (const std::optional<Color> parsed = ParseHexColor(value.get_string().value_unsafe())) {
      color = *parsed;
    } else {
      Error(site, path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"" + Got(value));
    }
    return;
  }
  // The defaults are fixed here rather than taken from the slot, so three numbers give an opaque
  // colour whatever alpha the field had before.
  float rgba[4] = {0, 0, 0, 1};
  if (ReadNumbers(value, rgba, 3, 4, kNames, site, path, "a colour \"#RRGGBB[AA]\" or [r, g, b, a] from 0 to 1")) {
    color = {rgba[0], rgba[1], rgba[2], rgba[3]};
  }
}

// Anything but an array leaves the old list in place. Once the array is accepted, the list is
// replaced even if some items then turn out bad.
void ValueReader::ReadList(const FieldType& type, void* slot, element value, const ValueSite& site,
                           const FieldPath& path) {
  if (value.type() != element_type::ARRAY) {
    Error(site, path, "expected a list [...]" + Got(value));
    return;
  }
  const auto& listType = static_cast<const ListFieldType&>(type);
  const simdjson::dom::array array = Items(value);
  // size() stops counting at 0xFFFFFF; past that, count the items so that none lands outside the list.
  std::size_t count = array.size();
  if (count >= 0xFFFFFF) {
    count = 0;
    for ([[maybe_unused]] element item : array) ++count;
  }
  const FieldType& elementType = listType.Element();
  const std::size_t elementSize = listType.ElementSize();
  // The list gets its full size before any item is read. Growing it during the loop could move the
  // items, and references queued by earlier items hold addresses inside them.
  char* items = static_cast<char*>(listType.Reset(slot, count));
  std::size_t i = 0;
  for (element item : array) {
    // Items are addressed by byte offset because their type is known only at run time. A bad item
    // is reported under its index and the loop continues.
    Read(elementType, items + i * elementSize, item, site, path.Index(i));
    ++i;
  }
}

// Fields that the JSON does not mention keep their values. An unknown or repeated key is reported
// and skipped, and the remaining keys are still read.
void ValueReader::ReadRecord(const FieldType& type, void* slot, element value, const ValueSite& site,
                             const FieldPath& path) {
  const auto& recordType = static_cast<const RecordFieldType&>(type);
  if (value.type() != element_type::OBJECT) {
    Error(site, path, "expected an object {...} of " + recordType.TypeName() + Got(value));
    return;
  }
  const FieldTable& fields = recordType.Fields();
  GivenFields given(fields.All().size());
  for (auto [key, item] : Members(value)) {
    const Field* field = fields.Find(key);
    if (!field) {
      Error(site, path.Member(key), "unknown field (" + recordType.TypeName() + " has " + KeysOf(fields) + ")");
      continue;
    }
    // The field's position in the table serves as its index, so `Find` must return a pointer into
    // the array behind `All()`. Marking comes before reading, so a first value that does not fit
    // still counts as given.
    if (!given.Mark(static_cast<std::size_t>(field - fields.All().data()))) {
      Error(site, path.Member(key), kGivenTwice);
      continue;
    }
    Read(field->Type(), field->Access(slot), item, site, path.Member(key));
  }
}

void ValueReader::ReadReference(const FieldType& type, void* slot, element value, const ValueSite& site,
                                const FieldPath& path) {
  const bool toComponent = type.Kind() == FieldKind::ComponentRef;
  // Null is handled before the scope check, so a data asset may clear a reference although it
  // cannot name a target.
  if (value.type() == element_type::NULL_VALUE) {
    if (toComponent) {
      static_cast<const ComponentRefFieldType&>(type).Set(slot, nullptr);
    } else {
      static_cast<Ref<SceneObject>*>(slot)->Reset();
    }
    return;
  }
  if (site.scope < 0) {
    Error(site, path, "a data asset cannot refer to scene objects or components");
    return;
  }
  ReferenceQuery query;
  // Set once an id or a non-empty path has been read. The `!hasTarget` tests below make the two
  // exclusive: {"id": 5, "path": "A"} falls through to the last branch and is refused.
  bool hasTarget = false;
  if (value.type() == element_type::STRING) {
    query.path = value.get_string().value_unsafe();
    hasTarget = !query.path.empty();
  } else if (value.type() == element_type::OBJECT) {
    for (auto [key, item] : Members(value)) {
      if (key == "id" && item.type() == element_type::INT64 && !hasTarget) {
        query.id = item.get_int64().value_unsafe();
        query.byId = hasTarget = true;
      } else if (key == "path" && item.type() == element_type::STRING && !hasTarget) {
        query.path = item.get_string().value_unsafe();
        hasTarget = !query.path.empty();
      } else if (key == "index" && toComponent && item.type() == element_type::INT64 &&
                 item.get_int64().value_unsafe() >= 0 && item.get_int64().value_unsafe() <= 1 << 20) {
        // The condition has limited the value to 0 through 1048576, so it fits an int.
        query.index = static_cast<int>(item.get_int64().value_unsafe());
      } else if (key == "type" && toComponent && item.type() == element_type::STRING) {
        const std::string_view name = item.get_string().value_unsafe();
        query.filter = m_loader.Registry().Find(name);
        // The name must be registered and belong to a component; other content types are refused
        // here, with their own message.
        if (!query.filter || query.filter->GetCategory() != ContentType::Category::Component) {
          Error(site, path, "unknown component type '" + std::string(name) + "'");
          return;
        }
      } else {
        // One unknown key or ill-typed member drops the whole reference, even if a target was
        // already found.
        hasTarget = false;
        break;
      }
    }
  }
  // Also catches objects with no target at all, such as {"index": 1}.
  if (!hasTarget) {
    Error(site, path,
          std::string(toComponent ? "expected a reference: \"Object/Path\", {\"id\": N} or {\"path\": .., \"index\": "
                                    "N, \"type\": ..} or null"
                                  : "expected a reference: \"Object/Path\", {\"id\": N} or null") +
              Got(value));
    return;
  }
  // The slot is not written here. `path` links to parents on the callers' stacks, so it is valid
  // only during this call.
  m_references.Add(type, slot, query, site.object, site.scope, path);
}

void ValueReader::ReadAsset(const FieldType& type, void* slot, element value, const ValueSite& site,
                            const FieldPath& path) {
  const auto& assetType = static_cast<const AssetFieldType&>(type);
  const AssetKind kind = assetType.GetAssetKind();
  if (value.type() == element_type::NULL_VALUE) {
    assetType.Clear(slot);
    return;
  }
  std::string_view assetPath;
  SpriteSettings sprite;
  bool ok = false;
  if (value.type() == element_type::STRING) {
    assetPath = value.get_string().value_unsafe();
    ok = !assetPath.empty();
  } else if (value.type() == element_type::OBJECT) {
    ok = true;
    // The sprite settings are accepted only when the field holds a sprite; for other kinds such a
    // key makes the value invalid.
    for (auto [key, item] : Members(value)) {
      if (key == "path" && item.type() == element_type::STRING) {
        assetPath = item.get_string().value_unsafe();
      } else if (kind == AssetKind::Sprite && key == "pixelsPerUnit" && IsNumber(item) && NumberOf(item) > 0 &&
                 NumberOf(item) < 1e9) {
        // The condition calls `IsNumber` before `NumberOf`, and refuses zero, negatives and
        // anything from 1e9 up.
        sprite.pixelsPerUnit = static_cast<float>(NumberOf(item));
      } else if (kind == AssetKind::Sprite && key == "pivot") {
        static const char* const kNames[] = {"x", "y"};
        float xy[2] = {0.5f, 0.5f};
        // `ReadNumbers` has already reported the problem, so returning here avoids a second
        // message for the same value.
        if (!ReadNumbers(item, xy, 2, 2, kNames, site, path.Member("pivot"), "a pivot [x, y]")) return;
        sprite.pivot = {xy[0], xy[1]};
      } else if (kind == AssetKind::Sprite && key == "rect") {
        static const char* const kNames[] = {"x", "y", "width", "height"};
        float rect[4] = {0, 0, 0, 0};
        if (!ReadNumbers(item, rect, 4, 4, kNames, site, path.Member("rect"), "a rectangle [x, y, width, height]")) {
          return;
        }
        sprite.rect = SpriteRect{rect[0], rect[1], rect[2], rect[3]};
      } else if (kind == AssetKind::Sprite && key == "border") {
        static const char* const kNames[] = {"left", "bottom", "right", "top"};
        float edges[4] = {0, 0, 0, 0};
        if (!ReadNumbers(item, edges, 4, 4, kNames, site, path.Member("border"), "a border [left, bottom, right, top]")) {
          return;
        }
        // `ReadNumbers` checks only that the edges are numbers, so their sign is tested here; 0 is
        // allowed.
        if (edges[0] < 0 || edges[1] < 0 || edges[2] < 0 || edges[3] < 0) {
          Error(site, path.Member("border"), "border edges are pixels, 0 or more");
          return;
        }
        sprite.border = SpriteBorder{edges[0], edges[1], edges[2], edges[3]};
      } else {
        ok = false;
        break;
      }
    }
    // An object with sprite settings but no path, or an empty one, is refused as well.
    ok = ok && !assetPath.empty();
  }
  if (!ok) {
    Error(site, path,
          "expected " + WithArticle(AssetKindName(kind)) + " path" +
              (kind == AssetKind::Sprite ? " or {\"path\": .., \"pixelsPerUnit\": .., \"pivot\": [x, y], \"rect\": [x, y, w, h], "
                                            "\"border\": [l, b, r, t]}"
                                         : "") +
              " or null" + Got(value));
    return;
  }

  std::string error;
  std::shared_ptr<const Asset> asset;
  // The path is known to be non-empty here, which `front()` needs. "#Door" asks this file's
  // templates for "Door"; other kinds pass a leading '#' on to the loader as part of the path.
  if (kind == AssetKind::ObjectTemplate && assetPath.front() == '#') {
    if (m_templates) {
      asset = m_templates->LocalTemplate(assetPath.substr(1), error);
    } else {
      error = "no object templates are kept in this file";
    }
  } else {
    // `sprite` still holds its defaults unless a sprite's object form changed them.
    asset = m_loader.LoadAsset(kind, assetPath, error, sprite);
  }
  if (!asset) {
    Error(site, path, std::move(error));
    return;
  }
  // The asset loaded, but the field may want another class, which only `Set` can tell.
  if (!assetType.Set(slot, asset)) {
    // `typeid` on a reference to a polymorphic object gives its run-time class, so the message
    // names the derived type rather than `Asset`.
    const Asset& loaded = *asset;
    Error(site, path, asset->Path() + " is a " + TypeNameOf(typeid(loaded)) + ", not a " + assetType.TargetName());
  }
}

}  // namespace engine
