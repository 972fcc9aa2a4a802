#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"

// The battle's parts find each other by name; a part that is not there is a content fault,
// raised as an error that names what is missing.
namespace endQuizBattle {

inline engine::SceneObject& Child(const engine::SceneObject& parent, const char* name) {
  const engine::Ref<engine::SceneObject> child = parent.FindChild(name);
  if (!child) throw std::runtime_error("endquiz: " + parent.Path() + " has no child \"" + name + "\"");
  return *child;
}

inline engine::SceneObject& Found(engine::World& world, const char* name) {
  const engine::Ref<engine::SceneObject> object = world.Find(name);
  if (!object) throw std::runtime_error(std::string("endquiz: no active object \"") + name + "\"");
  return *object;
}

template <class T>
engine::Ref<T> Required(const engine::SceneObject& object) {
  const engine::Ref<T> component = object.GetComponent<T>();
  if (!component) throw std::runtime_error("endquiz: " + object.Path() + " has no " + engine::TypeNameOf(typeid(T)));
  return component;
}

}  // namespace endQuizBattle
