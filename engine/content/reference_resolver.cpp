/*
 * Turns the paths and numeric ids that content uses as references into pointers, in two phases.
 * While a file is built, scopes, ids and references are only recorded. ResolveAll then takes each
 * pending reference through Find, which yields a target, and Bind, which checks that target
 * against the field's type and writes the slot. A failure goes to the shared ContentIssues and
 * does not stop the rest. Scope roots and ids must be recorded before ResolveAll runs, and the
 * slots must stay where they are until it has finished.
 */
#include "engine/content/reference_resolver.h"

#include "engine/content/content_issues.h"
#include "engine/content/content_type.h"
#include "engine/content/field_type.h"
#include "engine/content/value_reader.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

// The list starts with one scope, so index 0 exists before SetMainScope fills it.
ReferenceResolver::ReferenceResolver(std::string file, ContentIssues& issues)
    : m_file(std::move(file)), m_issues(issues), m_scopes(1) {}

void ReferenceResolver::SetMainScope(Scene* scene, SceneObject* root) {
  m_scopes[0].scene = scene;
  m_scopes[0].root = root;
}

// The first template gets 1, as the constructor made scope 0. Until SetScopeRoot is called the
// root is null, and FindPath falls through to scope 0.
int ReferenceResolver::AddTemplateScope() {
  m_scopes.push_back({nullptr, nullptr, true});
  return static_cast<int>(m_scopes.size()) - 1;
}

void ReferenceResolver::SetScopeRoot(int scope, SceneObject* root) {
  m_scopes[static_cast<std::size_t>(scope)].root = root;
}

std::string ReferenceResolver::Label(const SceneObject* object, int scope) const {
  if (!object) return {};
  const bool inTemplate = scope > 0 && m_scopes[static_cast<std::size_t>(scope)].isTemplate;
  return inTemplate ? "#" + object->Path() : object->Path();
}

// For a duplicate id emplace changes nothing, so the first target stays.
bool ReferenceResolver::AddId(std::int64_t id, Target target) { return m_ids.emplace(id, target).second; }

void ReferenceResolver::Add(const FieldType& type, void* slot, ReferenceQuery query, const SceneObject* object, int scope,
                            const FieldPath& field) {
  // Names and paths go into two shared strings and are kept as offsets, since a view would dangle
  // once the string grows. After a first path "Stage/Item" the next one starts at 10.
  const std::size_t start = m_fieldNames.size();
  field.AppendTo(m_fieldNames);
  const std::size_t pathStart = m_paths.size();
  m_paths.append(query.path);
  m_pending.Append({&type, slot, query, object, scope, start, m_fieldNames.size() - start, pathStart});
}

void ReferenceResolver::ResolveAll() {
  m_pending.ForEach([this](Pending& pending) {
    // Nothing is appended any more, so views into m_paths now hold; the old view supplies only the
    // length.
    pending.query.path = std::string_view(m_paths).substr(pending.pathStart, pending.query.path.size());
    Resolve(pending);
  });
  m_pending.Clear();
  m_fieldNames.clear();
  m_paths.clear();
  // The indexes hold object pointers and copied names, so they must not outlive this pass.
  // m_lastIndex points into m_childIndex and has to go with it.
  m_childIndex.clear();
  m_hasRootIndex = false;
  m_lastIndex = nullptr;
}

namespace {

// Up to this many siblings are compared one by one; from nine on an index is built.
constexpr int kIndexedChildren = 8;

}  // namespace

std::size_t ReferenceResolver::NameIndex::Hash(std::string_view name) {
  // FNV-1a: object names are short, and this is cheaper than the library's hash for them.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  // Folds high bits into the low ones, the part that the table's mask keeps.
  return static_cast<std::size_t>(hash ^ (hash >> 29));
}

template <class At>
void ReferenceResolver::NameIndex::Build(int count, const At& at) {
  // Nine children need at least 18 slots, so 16 doubles to 32. The spare half guarantees the empty
  // slot that ends every probe, here and in Find.
  std::size_t size = 16;
  while (size < 2 * static_cast<std::size_t>(count)) size *= 2;
  m_slots.assign(size, Slot{});
  m_names.clear();
  m_names.reserve(static_cast<std::size_t>(count) * 8);
  const std::size_t mask = size - 1;
  for (int i = 0; i < count; ++i) {
    SceneObject& child = at(i);
    const std::string_view name = child.name;
    std::size_t slot = Hash(name) & mask;
    while (m_slots[slot].object != nullptr && NameAt(m_slots[slot]) != name) slot = (slot + 1) & mask;
    if (m_slots[slot].object != nullptr) continue;
    m_slots[slot] = {&child, static_cast<std::uint32_t>(m_names.size()), static_cast<std::uint32_t>(name.size())};
    m_names += name;
  }
}

// Needs a built table: with no slots the mask would wrap around.
SceneObject* ReferenceResolver::NameIndex::Find(std::string_view name) const {
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t slot = Hash(name) & mask; m_slots[slot].object != nullptr; slot = (slot + 1) & mask) {
    if (NameAt(m_slots[slot]) == name) return m_slots[slot].object;
  }
  return nullptr;
}

SceneObject* ReferenceResolver::FindChild(const Scope& scope, const SceneObject* parent, std::string_view name) {
  const int count = parent ? parent->ChildCount() : scope.scene->RootCount();
  auto at = [&](int i) -> SceneObject& { return parent ? parent->ChildAt(i) : scope.scene->RootAt(i); };
  if (count <= kIndexedChildren) {
    for (int i = 0; i < count; ++i) {
      if (at(i).name == name) return &at(i);
    }
    return nullptr;
  }
  // Only scope 0 has a scene, so the roots' index is the same for every scope.
  if (!parent) {
    if (!m_hasRootIndex) {
      m_rootIndex.Build(count, at);
      m_hasRootIndex = true;
    }
    return m_rootIndex.Find(name);
  }
  // Repeated lookups under one parent skip the map. The kept pointer survives later insertions
  // because unordered_map does not move its elements when it rehashes.
  if (m_lastIndex == nullptr || m_lastIndexed != parent) {
    auto [entry, made] = m_childIndex.try_emplace(parent);
    if (made) entry->second.Build(count, at);
    m_lastIndexed = parent;
    m_lastIndex = &entry->second;
  }
  return m_lastIndex->Find(name);
}

SceneObject* ReferenceResolver::FindPath(std::string_view path, int scope) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  auto next = [&path] {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return step;
  };
  const std::string_view first = next();
  const std::string_view rest = path;
  // The first step picks the scope: the reference's own, then scope 0. Once it matches, the rest
  // is followed from there alone, and a later step that fails does not lead back to scope 0. For
  // "Stage/Stage1/Item", Stage is found as a root, then Stage1 and Item as children.
  for (int s : {scope, 0}) {
    const Scope& where = m_scopes[static_cast<std::size_t>(s)];
    SceneObject* object = nullptr;
    if (where.root && where.root->name == first) {
      object = where.root;
    } else if (where.scene) {
      object = FindChild(where, nullptr, first);
    }
    if (object) {
      path = rest;
      while (object && !path.empty()) {
        const std::string_view step = next();
        // Empty steps are skipped, so "Stage//Item" and "Stage/Item/" both reach Item.
        if (!step.empty()) object = FindChild(where, object, step);
      }
      return object;
    }
    if (s == 0) break;
  }
  return nullptr;
}

bool ReferenceResolver::Find(const Pending& pending, Target& target, std::string& error) {
  const ReferenceQuery& query = pending.query;
  if (!query.byId) {
    target.object = FindPath(query.path, pending.scope);
    if (!target.object) error = "no object at '" + std::string(query.path) + "'";
    return target.object != nullptr;
  }
  const auto found = m_ids.find(query.id);
  if (found == m_ids.end()) {
    error = "no object or component has id " + std::to_string(query.id);
    return false;
  }
  // A reference in scope 1 sees ids of scopes 1 and 0, while one in scope 0 or 2 cannot see those
  // of scope 1.
  if (!Visible(pending.scope, found->second.scope)) {
    error = "id " + std::to_string(query.id) + " is inside an object template, which this reference cannot see";
    return false;
  }
  target = found->second;
  return true;
}

void ReferenceResolver::Resolve(const Pending& pending) {
  Target target;
  std::string error;
  // Find must fill the target before Bind reads it. Whichever fails writes the error, and the slot
  // is left untouched.
  if (Find(pending, target, error) && Bind(pending, target, error)) return;
  m_issues.Error(m_file, Label(pending.object, pending.scope),
                 std::string_view(m_fieldNames).substr(pending.fieldStart, pending.fieldLength), error);
}

bool ReferenceResolver::Bind(const Pending& pending, const Target& target, std::string& error) const {
  // Messages are made only for a reference that fails.
  auto what = [&pending] {
    return pending.query.byId ? "id " + std::to_string(pending.query.id) : "'" + std::string(pending.query.path) + "'";
  };
  if (pending.type->Kind() == FieldKind::ObjectRef) {
    if (!target.component) {
      *static_cast<Ref<SceneObject>*>(pending.slot) = Ref<SceneObject>(target.object);
      return true;
    }
    error = what() + " is a component (" + target.component->TypeName() + "), not an object";
    return false;
  }
  // Every kind other than ObjectRef is taken for a component reference, so Add must be given no
  // other type.
  const auto& type = static_cast<const ComponentRefFieldType&>(*pending.type);
  const ContentType* filter = pending.query.filter;
  auto fits = [&](const Component& component) {
    return type.Accepts(component) && (!filter || filter->Matches(component));
  };
  auto wanted = [&] { return filter ? filter->Name() : type.TargetName(); };
  // An id that names a component must fit by itself: its siblings are not searched and the index
  // is ignored.
  if (target.component) {
    if (fits(*target.component)) {
      type.Set(pending.slot, target.component);
      return true;
    }
    error = what() + " is a " + target.component->TypeName() + ", not a " + wanted();
    return false;
  }
  // Counts fitting components only. With index 1 and components A, B, A of which only A fits, the
  // second A is chosen; index 3 fails after counting two.
  int seen = 0;
  for (int i = 0; i < target.object->ComponentCount(); ++i) {
    const Component& component = target.object->ComponentAt(i);
    if (!fits(component)) continue;
    if (seen++ == pending.query.index) {
      type.Set(pending.slot, &component);
      return true;
    }
  }
  error = seen == 0 ? what() + " has no " + wanted()
                    : what() + " has " + std::to_string(seen) + " " + wanted() + ", so no index " +
                          std::to_string(pending.query.index);
  return false;
}

}  // namespace engine
