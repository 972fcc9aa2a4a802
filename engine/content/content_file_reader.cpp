/*
 * Turns one parsed JSON file into a scene, an object template or a data asset. A caller opens the
 * file or text first and then calls the read method for its kind. Objects are built recursively:
 * members, components and children are read in turn, and ids are handed to the reference resolver
 * on the way. References are resolved once the objects of a scene or template file exist, because
 * they may point forwards. Faults inside the content are reported as issues and reading goes on
 * with the next part, while a file of the wrong kind gives no result.
 */
#include "engine/content/content_file_reader.h"

#include <algorithm>

#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/object_template.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

using simdjson::dom::element;
using simdjson::dom::element_type;

namespace {

constexpr int kMaxLayer = 31;
// Room made ahead for an object's components or children; a longer list grows as it is read.
constexpr std::size_t kReservedAtMost = 1024;

std::string Indexed(std::string_view name, std::size_t index) {
  return std::string(name) + "[" + std::to_string(index) + "]";
}

// Lists the keys for the "unknown field" message, inherited ones included.
std::string KeysOf(const ContentType& type) {
  std::string keys;
  for (const auto& bound : type.AllFields()) {
    if (!keys.empty()) keys += ", ";
    keys += bound.field->Key();
  }
  return keys.empty() ? "no fields" : keys;
}

std::string FileStem(std::string_view file) {
  const auto slash = file.rfind('/');
  std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  // A dot in first place does not start an extension: "levels/intro.json" gives "intro",
  // "a.b.json" gives "a.b", and ".json" stays whole.
  const auto dot = name.rfind('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

}  // namespace

ContentFileReader::ContentFileReader(ContentLoader& loader, std::string file)
    : m_loader(loader),
      m_file(std::move(file)),
      m_document(loader.TakeDocument()),
      m_references(m_file, loader.Issues()),
      m_values(loader, m_references, this, m_file) {}

ContentFileReader::~ContentFileReader() {
  // Objects keep no pointer into the document, so it can serve the next file.
  m_loader.ReturnDocument(std::move(m_document));
}

// Both steps write to the same error text. A path that does not resolve ends here, before the
// document is touched.
bool ContentFileReader::Open(std::string& error) {
  const std::optional<std::filesystem::path> file = m_loader.GetBundle().Resolve(m_file, error);
  return file && m_document->Load(*file, error);
}

bool ContentFileReader::OpenText(std::string_view text, std::string& error) { return m_document->Parse(text, error); }

bool ContentFileReader::CheckFormat(element value, std::string& error) const {
  // The type is tested first because value_unsafe does no check of its own. A format written as
  // 1.0 or "1" is therefore refused: simdjson reads these as a double and a string.
  if (value.type() == element_type::INT64 && value.get_int64().value_unsafe() == kContentFormat) return true;
  error = "\"format\" " + simdjson::to_string(value) + " is not one this player reads (" +
          std::to_string(kContentFormat) + ")";
  return false;
}

// Works in passes: collect the root members, note the templates, build the objects, build the
// unused templates, then resolve references. The result has a null scene when the root is not an
// object or the format is refused; later faults still give a scene, with the faulty parts left
// out.
SceneContent ContentFileReader::ReadScene() {
  SceneContent content;
  const ValueSite none;
  const element root = m_document->Root();
  if (root.type() != element_type::OBJECT) {
    Error(none, {}, "a scene file holds an object {\"format\": 1, \"objects\": [...]}" + ValueReader::Got(root));
    return content;
  }
  std::string sceneName = FileStem(m_file);
  element objects;
  element templates;
  bool hasFormat = false;
  bool hasObjects = false;
  bool hasTemplates = false;
  // The members are only noted in this loop. JSON may list "objects" before "templates", yet the
  // templates must be known before an object that uses one is built.
  for (auto [key, value] : Members(root)) {
    if (key == "format") {
      std::string error;
      if (!CheckFormat(value, error)) {
        Error(none, {}, error);
        return content;
      }
      hasFormat = true;
    } else if (key == "name") {
      if (value.type() == element_type::STRING) {
        sceneName = value.get_string().value_unsafe();
      } else {
        Error(none, "name", "expected a string" + ValueReader::Got(value));
      }
    } else if (key == "objects") {
      objects = value;
      hasObjects = true;
    } else if (key == "templates") {
      templates = value;
      hasTemplates = true;
    } else {
      Error(none, key, "unknown key (a scene has format, name, objects, templates)");
    }
  }
  // A missing format is reported but does not stop the reading, unlike a format with another
  // value.
  if (!hasFormat) Error(none, {}, "missing \"format\": " + std::to_string(kContentFormat));

  content.scene = std::make_unique<Scene>(sceneName);
  m_references.SetMainScope(content.scene.get(), nullptr);

  if (hasTemplates) {
    if (templates.type() != element_type::ARRAY) {
      Error(none, "templates", "expected a list of objects [...]" + ValueReader::Got(templates));
    } else {
      std::size_t i = 0;
      for (element entry : Items(templates)) {
        element name;
        if (entry.type() != element_type::OBJECT || entry.at_key("name").get(name) != simdjson::SUCCESS ||
            name.type() != element_type::STRING || name.get_string().value_unsafe().empty()) {
          Error(none, Indexed("templates", i), "an object template is an object with a \"name\"");
        } else {
          const std::string_view templateName = name.get_string().value_unsafe();
          bool taken = false;
          // The first template of a name keeps it; a later one is reported and not added, so a
          // name leads to a single entry.
          for (const LocalTemplateEntry& local : m_locals) taken = taken || local.name == templateName;
          if (taken) {
            Error(none, Indexed("templates", i), "another object template is named '" + std::string(templateName) + "'");
          } else {
            // Only noted, not built: a template may use another that comes later in the list, so
            // all names have to be in place first.
            m_locals.push_back({std::string(templateName), entry, LocalTemplateEntry::State::NotBuilt, nullptr});
          }
        }
        ++i;
      }
    }
  }

  if (!hasObjects) {
    Error(none, {}, "missing \"objects\": [...]");
  } else if (objects.type() != element_type::ARRAY) {
    Error(none, "objects", "expected a list of objects [...]" + ValueReader::Got(objects));
  } else {
    std::size_t i = 0;
    for (element entry : Items(objects)) {
      if (entry.type() == element_type::OBJECT) {
        // Scope 0 is the main scope, set to this scene above. The object goes straight into the
        // scene, so the returned pointer is not needed.
        BuildObject(entry, 0, content.scene.get(), nullptr, nullptr);
      } else {
        Error(none, Indexed("objects", i), "expected an object {...}" + ValueReader::Got(entry));
      }
      // Faulty entries are counted too, so "objects[2]" in a message is the third entry of the
      // list as written.
      ++i;
    }
  }

  // Templates that nothing in the file uses are still built: code may look them up, and the
  // validator checks them.
  for (const LocalTemplateEntry& local : m_locals) {
    std::string error;
    // The error text can be dropped: the name comes from the list itself and the entry is not
    // being built, so neither failure in LocalTemplate can occur.
    if (local.state == LocalTemplateEntry::State::NotBuilt) LocalTemplate(local.name, error);
  }
  // Has to wait until the objects and the templates are built, since a reference may name an id
  // that appears further down in the file.
  m_references.ResolveAll();
  for (const LocalTemplateEntry& local : m_locals) {
    if (local.result) content.templates.push_back(local.result);
  }
  return content;
}

// Builds a template on first use and returns the same shared result afterwards. Building can lead
// back here when one template uses another. If A uses B and B uses A, A is still in state Building
// when it is asked for again, and that request fails with an error instead of recursing without
// end. ReadScene adds the entries before it builds anything, so the entry in hand stays valid
// during nested calls.
std::shared_ptr<const ObjectTemplate> ContentFileReader::LocalTemplate(std::string_view name, std::string& error) {
  for (LocalTemplateEntry& local : m_locals) {
    if (local.name != name) continue;
    if (local.state == LocalTemplateEntry::State::Built) return local.result;
    if (local.state == LocalTemplateEntry::State::Building) {
      error = "object template #" + local.name + " refers to itself (directly or through other templates)";
      return nullptr;
    }
    local.state = LocalTemplateEntry::State::Building;
    // The template gets a scope of its own, which BuildObject passes down with the ids and values
    // it reads, so they are kept apart from the scene's scope 0.
    const int scope = m_references.AddTemplateScope();
    std::unique_ptr<SceneObject> root;
    BuildObject(local.json, scope, nullptr, nullptr, &root);
    // The root exists only after the build. Its address is taken before the move below, which
    // hands over ownership but leaves the object where it is.
    m_references.SetScopeRoot(scope, root.get());
    local.result = std::make_shared<ObjectTemplate>("#" + local.name, std::move(root));
    local.state = LocalTemplateEntry::State::Built;
    return local.result;
  }
  error = "no object template named '#" + std::string(name) + "' in " + m_file;
  return nullptr;
}

// Returns null with the error set when the file is not a template file or its format is refused.
// Faults within the template's object become issues, and the template is still returned.
std::shared_ptr<const ObjectTemplate> ContentFileReader::ReadTemplate(std::string& error) {
  const ValueSite none;
  const element root = m_document->Root();
  element json;
  bool hasTemplate = false;
  if (root.type() == element_type::OBJECT) {
    for (auto [key, value] : Members(root)) {
      if (key == "format") {
        if (!CheckFormat(value, error)) return nullptr;
      } else if (key == "template" && value.type() == element_type::OBJECT) {
        json = value;
        hasTemplate = true;
      } else if (key != "template") {
        Error(none, key, "unknown key (an object template file has format, template)");
      }
    }
  }
  // This also covers a "template" that is not an object, which the loop passes over without a
  // message of its own.
  if (!hasTemplate) {
    error = "not an object template file {\"format\": 1, \"template\": {...}}";
    return nullptr;
  }
  std::unique_ptr<SceneObject> object;
  BuildObject(json, 0, nullptr, nullptr, &object);
  // The main scope of a template file has a root object instead of a scene. It must be set before
  // references are resolved.
  m_references.SetMainScope(nullptr, object.get());
  m_references.ResolveAll();
  return std::make_shared<ObjectTemplate>(m_file, std::move(object));
}

// The class name and the fields are collected first, because the fields can be read only once the
// class is known, whichever comes first in the file.
std::shared_ptr<const DataAsset> ContentFileReader::ReadDataAsset(std::string& error) {
  const ValueSite none;
  const element root = m_document->Root();
  std::string_view typeName;
  element fields;
  bool hasFields = false;
  if (root.type() == element_type::OBJECT) {
    for (auto [key, value] : Members(root)) {
      if (key == "format") {
        if (!CheckFormat(value, error)) return nullptr;
      } else if (key == "dataAsset" && value.type() == element_type::STRING) {
        typeName = value.get_string().value_unsafe();
      } else if (key == "fields") {
        fields = value;
        hasFields = true;
      } else {
        Error(none, key, "unknown key (a data asset file has format, dataAsset, fields)");
      }
    }
  }
  if (typeName.empty()) {
    error = "not a data asset file {\"format\": 1, \"dataAsset\": \"ClassName\", \"fields\": {...}}";
    return nullptr;
  }
  const ContentType* type = m_loader.Registry().Find(typeName);
  // A component class is refused with the same message as an unknown name.
  if (!type || type->GetCategory() != ContentType::Category::DataAsset) {
    error = "'" + std::string(typeName) + "' is not a registered data asset class";
    return nullptr;
  }
  std::shared_ptr<DataAsset> asset = type->CreateDataAsset();
  if (!asset) {
    error = "data asset class " + type->Name() + " is abstract";
    return nullptr;
  }
  detail::SetAssetPath(*asset, m_file);
  if (hasFields) ReadFields(*type, *asset, fields, none);
  // Prepare runs after the fields are filled in, so it sees the values from the file. What it
  // finds is reported as issues and does not withhold the asset.
  std::vector<std::string> faults;
  asset->Prepare(faults);
  for (std::string& fault : faults) Error(none, type->Name(), std::move(fault));
  return asset;
}

// Builds an object with its whole subtree. The new object is handed to the first of these that is
// given: parent, scene, detached; so detached must be set when the other two are null. The
// returned pointer does not own the object.
SceneObject* ContentFileReader::BuildObject(element json, int scope, Scene* scene, SceneObject* parent,
                                            std::unique_ptr<SceneObject>* detached) {
  const simdjson::dom::object members = Members(json);
  // The name is read ahead of the other members because the constructor needs it. A name that is
  // not a string leaves "GameObject" in place and is reported in the loop below.
  std::string_view name = "GameObject";
  element nameValue;
  if (members.at_key("name").get(nameValue) == simdjson::SUCCESS && nameValue.type() == element_type::STRING) {
    name = nameValue.get_string().value_unsafe();
  }
  auto owned = std::make_unique<SceneObject>(std::string(name));
  SceneObject* object = owned.get();
  // Attached before anything else, so that messages can name the object by its full path.
  if (parent) {
    parent->AddChild(std::move(owned));
  } else if (scene) {
    scene->AddRoot(std::move(owned));
  } else {
    *detached = std::move(owned);
  }

  const ValueSite site{object, scope};
  for (auto [key, value] : members) {
    if (key == "name") {
      if (value.type() != element_type::STRING) Error(site, key, "expected a string" + ValueReader::Got(value));
    } else if (key == "id") {
      ReadId(value, {object, nullptr, scope}, site, key);
    } else if (key == "tag") {
      m_values.Read(FieldTypeOf<std::string>(), &object->tag, value, site, FieldPath{nullptr, key});
    } else if (key == "layer") {
      // Read into a local first: a layer of 32 is reported and the object keeps the layer it had.
      int layer = object->layer;
      m_values.Read(FieldTypeOf<int>(), &layer, value, site, FieldPath{nullptr, key});
      if (layer < 0 || layer > kMaxLayer) {
        Error(site, key, "layer " + std::to_string(layer) + " is outside 0.." + std::to_string(kMaxLayer));
      } else {
        object->layer = layer;
      }
    } else if (key == "active") {
      bool active = true;
      m_values.Read(FieldTypeOf<bool>(), &active, value, site, FieldPath{nullptr, key});
      object->SetActive(active);
    } else if (key == "transform") {
      ReadTransform(value, *object, site);
    } else if (key == "components") {
      if (value.type() != element_type::ARRAY) {
        Error(site, key, "expected a list of components [...]" + ValueReader::Got(value));
        // Gives up this member only; the object's other members are still read.
        continue;
      }
      const simdjson::dom::array components = Items(value);
      object->ReserveComponents(std::min<std::size_t>(components.size(), kReservedAtMost));
      std::size_t i = 0;
      for (element component : components) ReadComponent(component, *object, site, i++);
    } else if (key == "children") {
      if (value.type() != element_type::ARRAY) {
        Error(site, key, "expected a list of objects [...]" + ValueReader::Got(value));
        continue;
      }
      const simdjson::dom::array children = Items(value);
      object->ReserveChildren(std::min<std::size_t>(children.size(), kReservedAtMost));
      std::size_t i = 0;
      for (element child : children) {
        if (child.type() == element_type::OBJECT) {
          // The child shares its parent's scope, so ids and references in the whole subtree belong
          // together.
          BuildObject(child, scope, nullptr, object, nullptr);
        } else {
          Error(site, Indexed("children", i), "expected an object {...}" + ValueReader::Got(child));
        }
        ++i;
      }
    } else {
      Error(site, key, "unknown key (an object has name, id, tag, layer, active, transform, components, children)");
    }
  }
  return object;
}

// Applies a vector only when it was read successfully. Parts that are missing or faulty leave the
// object's transform as it was.
void ContentFileReader::ReadTransform(element json, SceneObject& object, const ValueSite& site) {
  const FieldPath path{nullptr, "transform"};
  if (json.type() != element_type::OBJECT) {
    m_values.Error(site, path, "expected {\"position\": .., \"rotation\": .., \"scale\": ..}" + ValueReader::Got(json));
    return;
  }
  Transform& transform = object.transform;
  for (auto [key, value] : Members(json)) {
    Vec3 vector;  // a 2D value leaves z at 0 (at 1 for the scale)
    if (key == "position") {
      if (m_values.ReadVector3(value, vector, site, path.Member(key))) transform.SetLocalPosition(vector);
    } else if (key == "rotation") {
      if (m_values.ReadVector3(value, vector, site, path.Member(key))) transform.SetLocalEulerAngles(vector);
    } else if (key == "scale") {
      // Set before the read, so a 2D scale of 2 by 3 becomes (2, 3, 1). A z of 0 would flatten the
      // object.
      vector.z = 1;
      if (m_values.ReadVector3(value, vector, site, path.Member(key))) transform.SetLocalScale(vector);
    } else {
      m_values.Error(site, path.Member(key), "unknown key (a transform has position, rotation, scale)");
    }
  }
}

// The class is settled before any other member, since it decides what the fields mean. A component
// that cannot be created is reported and left out, and the object keeps its others.
void ContentFileReader::ReadComponent(element json, SceneObject& object, const ValueSite& site, std::size_t index) {
  element typeValue;
  if (json.type() != element_type::OBJECT || json.at_key("type").get(typeValue) != simdjson::SUCCESS ||
      typeValue.type() != element_type::STRING) {
    Error(site, Indexed("components", index), "a component is an object with \"type\": \"ClassName\"");
    return;
  }
  const std::string_view typeName = typeValue.get_string().value_unsafe();
  const ContentType* type = FindType(typeName);
  if (!type) {
    // An unknown class is reported as a missing script, with the object's label and the class
    // name, and not as a plain error.
    m_loader.Issues().MissingScript(m_file, m_references.Label(&object, site.scope), typeName);
    return;
  }
  if (type->GetCategory() != ContentType::Category::Component) {
    Error(site, Indexed("components", index), type->Name() + " is a data asset class, not a component");
    return;
  }
  std::unique_ptr<Component> created = type->CreateComponent();
  if (!created) {
    Error(site, Indexed("components", index), type->Name() + " is abstract; use a class derived from it");
    return;
  }
  // Attached before its members are read, so an id is registered for the component in its final
  // place.
  Component& component = object.AddComponent(std::move(created));
  bool fieldsRead = false;
  for (auto [key, value] : Members(json)) {
    if (key == "type") continue;
    if (key == "id") {
      ReadId(value, {&object, &component, site.scope}, site, type->Name() + ".id");
    } else if (key == "enabled") {
      bool enabled = true;
      m_values.Read(FieldTypeOf<bool>(), &enabled, value, site, FieldPath{nullptr, type->Name()}.Member(key));
      component.SetEnabled(enabled);
    } else if (key == "fields") {
      // The parser keeps repeated keys, so a second "fields" can turn up. The first one counts.
      if (fieldsRead) {
        Error(site, type->Name() + ".fields", kGivenTwice);
        continue;
      }
      fieldsRead = true;
      ReadFields(*type, component, value, site);
    } else {
      Error(site, type->Name() + "." + std::string(key), "unknown key (a component has type, id, enabled, fields)");
    }
  }
}

// Serves components and data assets alike. Each key is matched to a field of the class or its
// bases, and the value is written into the instance. An unknown or repeated key is reported and
// skipped, and the remaining fields are still read.
template <class Instance>
void ContentFileReader::ReadFields(const ContentType& type, Instance& instance, element fields, const ValueSite& site) {
  const FieldPath root{nullptr, type.Name()};
  if (fields.type() != element_type::OBJECT) {
    m_values.Error(site, root.Member("fields"), "expected an object {\"field\": value, ...}" + ValueReader::Got(fields));
    return;
  }
  std::size_t cursor = 0;
  GivenFields given(type.AllFields().size());
  for (auto [key, value] : Members(fields)) {
    const ContentType::BoundField* bound = type.FindField(key, cursor);
    if (!bound) {
      m_values.Error(site, root.Member(key), "unknown field (" + type.Name() + " has " + KeysOf(type) + ")");
      continue;
    }
    // FindField returns a pointer into AllFields, so the distance from its start is the field's
    // index: the third field marks 2. Of a repeated key, the first value stays.
    if (!given.Mark(static_cast<std::size_t>(bound - type.AllFields().data()))) {
      m_values.Error(site, root.Member(key), kGivenTwice);
      continue;
    }
    m_values.Read(bound->field->Type(), type.Slot(*bound, instance), value, site, root.Member(key));
  }
}

// Looks through a small ring of recent classes before asking the registry, since files tend to
// repeat the same classes. When the ring is full, the oldest entry is overwritten. Names that are
// not found are not remembered. The pointers stay valid because the registry holds its entries on
// the heap.
const ContentType* ContentFileReader::FindType(std::string_view name) {
  for (const ContentType* recent : m_recentTypes) {
    if (recent && recent->Name() == name) return recent;
  }
  const ContentType* type = m_loader.Registry().Find(name);
  if (type) {
    m_recentTypes[m_nextRecent] = type;
    m_nextRecent = (m_nextRecent + 1) % kRecentTypes;
  }
  return type;
}

void ContentFileReader::ReadId(element value, ReferenceResolver::Target target, const ValueSite& site,
                               std::string_view field) {
  // Just signed 64-bit integers pass. A 5.0 is a double to simdjson, and a number above the signed
  // range is unsigned, so both are reported and no id is added.
  if (value.type() != element_type::INT64) {
    Error(site, field, "expected an integer id" + ValueReader::Got(value));
    return;
  }
  const std::int64_t id = value.get_int64().value_unsafe();
  if (!m_references.AddId(id, target)) Error(site, field, "id " + std::to_string(id) + " is used twice in this file");
}

}  // namespace engine
