/*
 * Provides the lookups and reports with which keypad scenes are checked before they run. Error and
 * Warning file each finding under the checked file and the object's path; Child and NeedsSounds
 * report a failure and also return it, so a caller can skip checks that depend on the part. The
 * static helpers report nothing themselves.
 */
#include "templates/calculator/contract_checker.h"

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/content_issues.h"

namespace calculator {

namespace {

// Tests the object before its children, so among equal names the first in depth-first order wins.
const engine::SceneObject* FindIn(const engine::SceneObject& object, std::string_view name) {
  if (object.name == name) return &object;
  for (const auto& child : object.Children()) {
    if (const engine::SceneObject* found = FindIn(*child, name)) return found;
  }
  return nullptr;
}

// Objects of an object template belong to no scene; they are named as the content names them.
std::string PathOf(const engine::SceneObject& object) {
  return object.GetScene() ? object.Path() : "#" + object.Path();
}

}  // namespace

void ContractChecker::Error(const engine::SceneObject& object, const std::string& message) {
  m_issues.Error(m_file, PathOf(object), {}, message);
}

void ContractChecker::Warning(const engine::SceneObject& object, const std::string& message) {
  m_issues.Warning(m_file, PathOf(object), {}, message);
}

// Null after a reported error; otherwise a plain pointer that does not keep the child alive.
const engine::SceneObject* ContractChecker::Child(const engine::SceneObject& object, const std::string& name,
                                                  const std::string& why) {
  const engine::Ref<engine::SceneObject> child = object.FindChild(name);
  if (!child) Error(object, "needs a child \"" + name + "\" (" + why + ")");
  return child.Get();
}

bool ContractChecker::NeedsSounds(const engine::SceneObject& object, int count, const std::string& which) {
  // More sources than `count` are accepted.
  if (static_cast<int>(object.GetComponents<engine::AudioSource>().size()) >= count) return true;
  Error(object, "needs " + std::to_string(count) + " AudioSources: " + which);
  return false;
}

const engine::SceneObject* ContractChecker::Find(const engine::Scene& scene, std::string_view name) {
  for (const auto& root : scene.Roots()) {
    if (const engine::SceneObject* found = FindIn(*root, name)) return found;
  }
  return nullptr;
}

// For "110" with keys "1" and "10", index 0 reaches 1, index 1 reaches 2 and 3, and 3 is the end,
// so it can be typed. An empty answer always can.
bool ContractChecker::Typeable(const std::string& answer, const std::set<std::string>& keys) {
  // reachable[i]: the first i characters are a row of key texts.
  std::vector<bool> reachable(answer.size() + 1, false);
  reachable[0] = true;
  for (std::size_t i = 0; i < answer.size(); ++i) {
    if (!reachable[i]) continue;
    for (const std::string& key : keys) {
      // An empty key would match everywhere without advancing. A match lies wholly inside the
      // answer, so the index stays in range.
      if (!key.empty() && answer.compare(i, key.size(), key) == 0) reachable[i + key.size()] = true;
    }
  }
  return reachable[answer.size()];
}

// The set sorts as text, so "2" comes after "10".
std::string ContractChecker::KeyList(const std::set<std::string>& keys) {
  std::string list;
  for (const std::string& key : keys) list += (list.empty() ? "" : ", ") + key;
  return list.empty() ? "none" : list;
}

}  // namespace calculator
