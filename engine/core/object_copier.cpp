/*
 * Copies a tree of scene objects in passes, because a reference may point at a part that has no
 * copy yet. The first pass builds the objects and records old-to-new handles; the next lists the
 * handles of the template's components. Then each component is cloned with a Remap installed,
 * which rewrites references as they are copied. References to components cloned later are noted
 * and patched at the end.
 */
#include "engine/core/object_copier.h"

#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {

// Packs both parts of a handle into one map key: index 2 with generation 3 gives 0x200000003.
std::uint64_t Key(HandleId id) { return (std::uint64_t{id.index} << 32) | id.generation; }

// Active while components are copied: every `Ref` copied meanwhile passes through `Apply`.
class Remap final : public detail::CopyRemap {
 public:
  std::unordered_map<std::uint64_t, HandleId> map;
  std::unordered_map<std::uint64_t, bool> templateComponents;
  // The address of a copied reference and the template handle it held; the address must stay valid
  // until the patch loop in Copy().
  std::vector<std::pair<HandleId*, HandleId>> fixups;

  void Apply(HandleId& id) override {
    const auto found = map.find(Key(id));
    if (found != map.end()) {
      id = found->second;
    } else if (templateComponents.count(Key(id))) {
      // A component of the template that has not been copied yet: patch once all are copied.
      fixups.emplace_back(&id, id);
    }
  }
};

class RemapScope {
 public:
  explicit RemapScope(Remap& remap) : m_previous(detail::t_copyRemap) { detail::t_copyRemap = &remap; }
  RemapScope(const RemapScope&) = delete;
  RemapScope& operator=(const RemapScope&) = delete;
  // Restoring in the destructor also covers a clone that throws, and puts an enclosing copy's
  // remap back.
  ~RemapScope() { detail::t_copyRemap = m_previous; }

 private:
  detail::CopyRemap* m_previous;
};

struct Pair {
  const SceneObject* original;
  SceneObject* copy;
};

std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, Remap& remap, std::vector<Pair>& pairs) {
  auto copy = std::make_unique<SceneObject>(original.name);
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->SetActive(original.ActiveSelf());
  copy->transform.SetLocalPosition(original.transform.LocalPosition());
  copy->transform.SetLocalEulerAngles(original.transform.LocalEulerAngles());
  copy->transform.SetLocalScale(original.transform.LocalScale());
  remap.map[Key(original.Handle())] = copy->Handle();
  pairs.push_back({&original, copy.get()});
  for (int i = 0; i < original.ChildCount(); ++i) {
    copy->AddChild(CopyTree(original.ChildAt(i), remap, pairs));
  }
  return copy;
}

}  // namespace

std::unique_ptr<SceneObject> ObjectCopier::Copy(const SceneObject& original) {
  Remap remap;
  std::vector<Pair> pairs;
  std::unique_ptr<SceneObject> root = CopyTree(original, remap, pairs);

  for (const Pair& pair : pairs) {
    for (int i = 0; i < pair.original->ComponentCount(); ++i) {
      remap.templateComponents[Key(pair.original->ComponentAt(i).Handle())] = true;
    }
  }
  {
    RemapScope scope(remap);
    for (const Pair& pair : pairs) {
      for (int i = 0; i < pair.original->ComponentCount(); ++i) {
        const Component& source = pair.original->ComponentAt(i);
        std::unique_ptr<Component> copy = source.Clone();
        const Component* made = copy.get();
        // A subclass that merely inherits Clone() would yield a base object without its own
        // fields, hence the exact type check.
        if (!made || typeid(*made) != typeid(source)) {
          throw EngineStateError(source.TypeName() + " does not copy itself as its own type");
        }
        remap.map[Key(source.Handle())] = copy->Handle();
        pair.copy->AddComponent(std::move(copy));
      }
    }
  }
  for (auto& [where, from] : remap.fixups) {
    const auto found = remap.map.find(Key(from));
    if (found != remap.map.end()) *where = found->second;
  }
  return root;
}

}  // namespace engine
