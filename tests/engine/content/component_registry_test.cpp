/*
 * Registers component classes in a ComponentRegistry and checks what can then be asked of it:
 * inherited fields, type matching, making instances, and the Markdown reference built from it.
 * Faulty registrations have to be refused with an EngineStateError. Each case fills its own
 * registry, so one registration cannot disturb another case. The order of calls matters, because a
 * base class must be registered before a class derived from it.
 */
#include "engine/content/component_registry.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/content/field_reference.h"
#include "engine/core/engine_errors.h"
#include "tests/engine/content/content_fixtures.h"

namespace engine {
namespace {

using testing::Animal;
using testing::Dog;
using testing::Gadget;
using testing::Puppy;

// Writes each field as key@class in the order AllFields gives, so one comparison covers both the
// order and the declaring class, as in legs@Animal before bark@Dog.
std::vector<std::string> Keys(const ContentType& type) {
  std::vector<std::string> keys;
  for (const auto& bound : type.AllFields()) keys.push_back(bound.field->Key() + "@" + bound.declaredBy->Name());
  return keys;
}

TEST(ComponentRegistry, DerivedClassesInheritFieldsAndMatchTheirBases) {
  ComponentRegistry registry;
  testing::RegisterTestClasses(registry);
  const ContentType& animal = *registry.Find("Animal");
  const ContentType& dog = *registry.Find("Dog");
  const ContentType& puppy = *registry.Find(typeid(Puppy));

  EXPECT_TRUE(animal.IsAbstract());
  // An abstract class has no instance to make, so the result is null, not an exception.
  EXPECT_EQ(animal.CreateComponent(), nullptr);
  EXPECT_EQ(puppy.Base(), &dog);
  EXPECT_EQ(Keys(puppy), (std::vector<std::string>{"legs@Animal", "bark@Dog"})) << "a class without a list inherits";
  EXPECT_TRUE(puppy.IsA(animal));
  EXPECT_FALSE(animal.IsA(dog));

  // Fields of every level reach the right part of the instance.
  std::unique_ptr<Component> made = puppy.CreateComponent();
  *static_cast<int*>(puppy.Slot(*puppy.FindField("legs"), *made)) = 3;
  *static_cast<std::string*>(puppy.Slot(*puppy.FindField("bark"), *made)) = "yip";
  // The slots were written through untyped pointers. Reading the values back through the real
  // class shows that each address fell on the intended member.
  const auto& typed = dynamic_cast<const Puppy&>(*made);
  EXPECT_EQ(typed.legs, 3);
  EXPECT_EQ(typed.Sound(), "yip");
  EXPECT_TRUE(animal.Matches(*made));
  EXPECT_FALSE(registry.Find("Gadget")->Matches(*made));
  EXPECT_EQ(registry.Find("Kind")->GetCategory(), ContentType::Category::DataAsset);
  EXPECT_EQ(registry.Find("Nope"), nullptr);
}

// The unique_ptr member makes the class impossible to copy. The first row below also registers it
// as Gadget and expects the name clash to be the fault reported.
class NoClone : public Component {
  std::unique_ptr<int> held;  // no copy constructor
};
class CopiesAsItself : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<CopiesAsItself>(*this); }
};
class SlicedGadget : public CopiesAsItself {};  // inherits a Clone that would copy the base
// Its count key meets the one inherited from Gadget. Keys have to be unique along the whole chain
// of bases, even when the members behind them differ.
class Shadowing : public Gadget {
 public:
  int other = 0;
  static FieldList<Shadowing> ContentFields() { return {{"count", &Shadowing::other}}; }
};

TEST(ComponentRegistry, RefusesProgrammerMistakes) {
  struct Row {
    const char* name;
    std::function<void(ComponentRegistry&)> registerTypes;
    const char* message;
  };
  const Row rows[] = {
      {"name twice", [](ComponentRegistry& r) { r.Register<Gadget>(); r.Register<NoClone>("Gadget"); }, "registered twice"},
      {"class twice", [](ComponentRegistry& r) { r.Register<Gadget>(); r.Register<Gadget>("Other"); }, "registered twice"},
      {"base first", [](ComponentRegistry& r) { r.Register<Dog, Animal>(); }, "register Animal before Dog"},
      {"no clone", [](ComponentRegistry& r) { r.Register<NoClone>(); }, "NoClone must copy itself"},
      {"sliced clone", [](ComponentRegistry& r) { r.Register<CopiesAsItself>(); r.Register<SlicedGadget, CopiesAsItself>(); },
       "SlicedGadget must copy itself"},
      {"shadowed key", [](ComponentRegistry& r) { r.Register<Gadget>(); r.Register<Shadowing, Gadget>(); },
       "declares the field 'count' twice"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ComponentRegistry registry;
    try {
      row.registerTypes(registry);
      // Reached only if the registration throws nothing. An exception of an unrelated type is not
      // caught here and ends the whole test.
      ADD_FAILURE() << "no error";
    } catch (const EngineStateError& e) {
      EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
    }
  }
}

TEST(FieldReference, ShowsEveryClassWithTypesDefaultsAndRecords) {
  ComponentRegistry registry;
  testing::RegisterTestClasses(registry);
  const std::string doc = FieldReferenceMarkdown(registry);
  // Each piece is searched for in the whole document, so the order of sections is not checked.
  // Line breaks within a piece tie a heading to the text right below it.
  for (const char* expected : {
           "### Gadget",
           "| `count` | int | `3` | how many |",
           "| `small` | int from 0 to 255 | `0` |",
           "| `tint` | colour | `\"#FFFFFFFF\"` |",
           "| `mood` | Mood (Calm, Angry, Furious) | `\"Calm\"` |",
           "| `quotas` | list of Quota | `[]` |",
           "| `grid` | list of list of int | `[]` |",
           "### Animal\n\nAbstract: content uses a class derived from it.",
           "### Puppy\n\nDerives from Dog.",
           "| `legs` | int | `4` | (from Animal) |",
           "| `animal` | reference to Animal | `none` |",
           "| `spawn` | object template | `none` |",
           "## Data assets\n\n### Kind",
           "| `next` | data asset Kind | `none` |",
           "### Quota",
           "| `maxValue` | int | `10` | quota in item values |",  // the constructor's value
           "### Link",
       }) {
    EXPECT_NE(doc.find(expected), std::string::npos) << expected << "\n---\n" << doc;
  }
}

}  // namespace
}  // namespace engine
