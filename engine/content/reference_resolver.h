#pragma once

// Internal to the content layer.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class ContentIssues;
class ContentType;
class FieldType;
class Scene;
class SceneObject;
struct FieldPath;

/// What a reference in content names, before it is resolved.
struct ReferenceQuery {
  std::string_view path;               // "Stage/Stage1/Item" when not by id; into the parsed file
  std::int64_t id = 0;
  bool byId = false;
  int index = 0;                       // the index-th matching component of the object
  const ContentType* filter = nullptr;  // only components of this registered class
};

/// Collects the objects, ids and references of one content file while it is built, and resolves
/// every reference once the whole file is built, so that references may point forwards.
///
/// Scopes say where a reference may look: scope 0 is the file's scene (or the root of a template
/// file); each object template kept in a scene file has its own scope that also sees scope 0.
class ReferenceResolver {
 public:
  struct Target {
    SceneObject* object = nullptr;
    Component* component = nullptr;  // set when the id names a component; `object` is its owner
    int scope = 0;
  };

  ReferenceResolver(std::string file, ContentIssues& issues);

  /// Scope 0: the roots of `scene`, or the single root object of a template file.
  void SetMainScope(Scene* scene, SceneObject* root);
  /// A template's scope; its root may be set later, once built. Messages prefix its objects' paths
  /// with `prefix` ("#").
  int AddTemplateScope();
  void SetScopeRoot(int scope, SceneObject* root);
  /// The object's path as messages show it: "Stage/Item", "#Enemy/Body".
  std::string Label(const SceneObject* object, int scope) const;

  /// Records an id; false when the file already uses it.
  bool AddId(std::int64_t id, Target target);
  /// Resolves into `slot` (of `type`, an object or component reference) at the end; the path
  /// text is copied.
  void Add(const FieldType& type, void* slot, ReferenceQuery query, const SceneObject* object, int scope,
           const FieldPath& field);
  /// Resolves everything added; reports those that fail and leaves their slots empty.
  void ResolveAll();

 private:
  struct Scope {
    Scene* scene = nullptr;
    SceneObject* root = nullptr;
    bool isTemplate = false;
  };
  struct Pending {
    const FieldType* type;
    void* slot;
    ReferenceQuery query;
    const SceneObject* object;
    int scope;
    std::size_t fieldStart;  // the field's name for messages, in m_fieldNames
    std::size_t fieldLength;
    std::size_t pathStart;  // query.path, in m_paths (the query's own view is not kept)
  };

  /// Appends without moving what it holds: a file can hold tens of thousands of references, and
  /// a growing vector would copy them all again at each doubling.
  class PendingList {
   public:
    void Append(const Pending& pending) {
      if (m_chunks.empty() || m_chunks.back().size() == kChunk) {
        m_chunks.emplace_back();
        m_chunks.back().reserve(kChunk);
      }
      m_chunks.back().push_back(pending);
    }
    template <class Visit>
    void ForEach(Visit visit) {
      for (std::vector<Pending>& chunk : m_chunks) {
        for (Pending& pending : chunk) visit(pending);
      }
    }
    void Clear() { m_chunks.clear(); }

   private:
    static constexpr std::size_t kChunk = 512;
    std::vector<std::vector<Pending>> m_chunks;
  };

  /// False with `error` set when nothing fits.
  bool Find(const Pending& pending, Target& target, std::string& error);
  SceneObject* FindPath(std::string_view path, int scope);
  /// The first child (or root of the scene, for a null parent) with this name.
  SceneObject* FindChild(const Scope& scope, const SceneObject* parent, std::string_view name);
  bool Visible(int from, int target) const { return target == from || target == 0; }
  void Resolve(const Pending& pending);
  /// Points the slot at the target; false with `error` set when the target does not fit.
  bool Bind(const Pending& pending, const Target& target, std::string& error) const;

  std::string m_file;
  ContentIssues& m_issues;
  std::vector<Scope> m_scopes;
  std::unordered_map<std::int64_t, Target> m_ids;
  PendingList m_pending;
  std::string m_fieldNames;  // every pending reference's field name, one after the other
  // Every pending path, one after the other: resolving reads them from here rather than from
  // the parsed file, where they are spread over the whole text and long out of the cache.
  std::string m_paths;
  // Children by name of the objects with many children, made on first use while resolving, so
  // that paths through wide objects do not compare every sibling's name. One open-addressing
  // table per parent (a single allocation, where a node map allocates once per child); the
  // scene's roots have their own, as nearly every path starts there.
  class NameIndex {
   public:
    /// The first of each name wins, as a scan in child order would find it.
    template <class At>
    void Build(int count, const At& at);
    SceneObject* Find(std::string_view name) const;

   private:
    // The names are copied, so that a lookup reads only the table and not the (scattered)
    // objects themselves.
    struct Slot {
      SceneObject* object = nullptr;  // null: empty
      std::uint32_t nameStart = 0;     // in m_names
      std::uint32_t nameLength = 0;
    };
    static std::size_t Hash(std::string_view name);
    std::string_view NameAt(const Slot& slot) const { return std::string_view(m_names).substr(slot.nameStart, slot.nameLength); }
    std::vector<Slot> m_slots;  // a power of two, at most half full
    std::string m_names;
  };
  std::unordered_map<const SceneObject*, NameIndex> m_childIndex;
  NameIndex m_rootIndex;
  bool m_hasRootIndex = false;
  const SceneObject* m_lastIndexed = nullptr;  // the parent of the last indexed lookup, and its index
  const NameIndex* m_lastIndex = nullptr;
};

}  // namespace engine
