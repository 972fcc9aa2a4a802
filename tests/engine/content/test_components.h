/*
 * Supplies the classes that content tests load from JSON. Each class with stored values describes
 * them in a static ContentFields list that pairs a JSON name with a member pointer, and a member
 * left out of the list cannot be set from content. RegisterTestClasses makes the components and
 * data assets known to a registry; the records Quota and Link are not registered and are reached
 * through the fields that hold them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/content/field.h"

// Small component, record and data-asset classes for the content tests: together they use every
// field kind.
namespace engine::testing {

// The jump to 7 means a name cannot be turned into a value by its position: Furious is third in
// the table but has the value 7.
enum class Mood { Calm, Angry, Furious = 7 };
// The parameter has no name because only its type matters: it selects this overload for Mood.
inline EnumNames ContentEnumNames(Mood) {
  return {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Furious", Mood::Furious}};
}

/// A nested record whose constructor sets a value that content may override.
struct Quota {
  std::string itemName;
  int maxValue = 0;
  int counter = 0;  // not stored

  // These initializers win over the ones at the members, so a new Quota has maxValue 10 and
  // counter 5, not 0. Content that leaves out maxValue must keep the 10.
  Quota() : maxValue(10), counter(5) {}
  static FieldList<Quota> ContentFields() {
    return {{"itemName", &Quota::itemName}, {"maxValue", &Quota::maxValue, "quota in item values"}};
  }
};

/// A record holding references, like a pair of connected nodes.
struct Link {
  // The same reference type appears singly and in a vector, so references are exercised inside a
  // record as well as directly in a component.
  Ref<SceneObject> from;
  Ref<SceneObject> to;
  std::vector<Ref<SceneObject>> both;
  static FieldList<Link> ContentFields() {
    return {{"from", &Link::from}, {"to", &Link::to}, {"both", &Link::both}};
  }
};

// Has defaults that differ from zero, such as count 3, speed 1.5 and label "none", so a test can
// tell a field that was left alone from one that was cleared.
class Gadget : public Component {
 public:
  bool flag = false;
  int count = 3;
  std::int64_t big = 0;
  std::uint8_t small = 0;
  float speed = 1.5f;
  double precise = 0;
  std::string label = "none";
  Vec2 size{1, 1};
  Vec3 offset;
  Color tint;
  Mood mood = Mood::Calm;
  std::vector<std::string> words;
  std::vector<std::vector<int>> grid;
  Quota quota;
  std::vector<Quota> quotas;

  // The order matters to the scene loader tests: their unknown-field message lists these names in
  // exactly this sequence, so adding, renaming or moving one means changing that text as well.
  static FieldList<Gadget> ContentFields() {
    return {{"flag", &Gadget::flag},   {"count", &Gadget::count, "how many"},
            {"big", &Gadget::big},     {"small", &Gadget::small},
            {"speed", &Gadget::speed}, {"precise", &Gadget::precise},
            {"label", &Gadget::label}, {"size", &Gadget::size},
            {"offset", &Gadget::offset}, {"tint", &Gadget::tint},
            {"mood", &Gadget::mood},   {"words", &Gadget::words},
            {"grid", &Gadget::grid},   {"quota", &Gadget::quota},
            {"quotas", &Gadget::quotas}};
  }
};

/// An abstract base with fields, and two classes below it (one adds nothing).
class Animal : public Component {
 public:
  int legs = 4;
  static FieldList<Animal> ContentFields() { return {{"legs", &Animal::legs}}; }
  // The pure virtual method makes the class abstract. It can be a base or the target of a Ref, but
  // a scene that names it as a component type gets an error.
  virtual std::string Sound() const = 0;
};

class Dog : public Animal {
 public:
  std::string bark = "woof";
  // Lists only what Dog adds; legs is not repeated here and comes through the registered base.
  static FieldList<Dog> ContentFields() { return {{"bark", &Dog::bark}}; }
  std::string Sound() const override { return bark; }
};

class Puppy : public Dog {
 public:
};

// Covers references by object, by concrete class, by abstract base and by Component itself, alone,
// in a vector and nested in records.
class Linker : public Component {
 public:
  Ref<SceneObject> target;
  Ref<Gadget> gadget;
  Ref<Animal> animal;
  Ref<Component> any;
  std::vector<Ref<SceneObject>> targets;
  std::vector<Link> links;
  std::shared_ptr<const ObjectTemplate> spawn;

  static FieldList<Linker> ContentFields() {
    return {{"target", &Linker::target}, {"gadget", &Linker::gadget},   {"animal", &Linker::animal},
            {"any", &Linker::any},       {"targets", &Linker::targets}, {"links", &Linker::links},
            {"spawn", &Linker::spawn}};
  }
};

/// A data asset shared by several objects.
class Kind : public DataAsset {
 public:
  std::string title;
  int points = 1;
  std::shared_ptr<const Sprite> picture;
  // A data asset may point to another of its own class, so assets can form a chain.
  std::shared_ptr<const Kind> next;
  static FieldList<Kind> ContentFields() {
    return {{"title", &Kind::title}, {"points", &Kind::points}, {"picture", &Kind::picture}, {"next", &Kind::next}};
  }
};

/// Another data asset class; it tries to hold a scene reference, which data assets cannot.
class Shade : public DataAsset {
 public:
  float depth = 0;
  Ref<SceneObject> owner;
  static FieldList<Shade> ContentFields() { return {{"depth", &Shade::depth}, {"owner", &Shade::owner}}; }
};

// Has a field for each of several asset types, plus a vector of data assets.
class Holder : public Component {
 public:
  std::shared_ptr<const Sprite> sprite;
  std::shared_ptr<const Texture> texture;
  std::shared_ptr<const AudioClip> clip;
  std::shared_ptr<const TextAsset> text;
  std::shared_ptr<const Font> font;
  std::shared_ptr<const Kind> kind;
  std::vector<std::shared_ptr<const Kind>> kinds;
  std::shared_ptr<const ObjectTemplate> spawn;

  static FieldList<Holder> ContentFields() {
    return {{"sprite", &Holder::sprite}, {"texture", &Holder::texture}, {"clip", &Holder::clip},
            {"text", &Holder::text},     {"font", &Holder::font},       {"kind", &Holder::kind},
            {"kinds", &Holder::kinds},   {"spawn", &Holder::spawn}};
  }
};

// The second template argument names the direct base, and each base is registered before the class
// that uses it. Puppy therefore reaches bark through Dog and legs through Dog and then Animal.
inline void RegisterTestClasses(ComponentRegistry& registry) {
  registry.Register<Gadget>();
  registry.Register<Animal>();
  registry.Register<Dog, Animal>();
  registry.Register<Puppy, Dog>();
  registry.Register<Linker>();
  registry.Register<Kind>();
  registry.Register<Shade>();
  registry.Register<Holder>();
}

}  // namespace engine::testing
