/*
 * Loads scenes whose components point at objects, other components and templates, then compares
 * the resolved pointers and the messages with what is expected. References are resolved once the
 * objects exist, so a field may name something that comes later in the text. A target that cannot
 * be found leaves its reference empty and gives a message with the path of the field. Templates
 * are built apart from the scene's objects and shared by the fields that name them. A link that
 * would make a template contain itself is left empty.
 */
#include <gtest/gtest.h>

#include "engine/content/object_template.h"
#include "engine/core/world.h"
#include "tests/engine/content/content_fixtures.h"

namespace engine {
namespace {

using testing::At;
using testing::ContentTest;
using testing::Dog;
using testing::Gadget;
using testing::Holder;
using testing::Linker;
using testing::Puppy;

TEST(SceneReferences, ResolveForwardsByPathIdIndexAndType) {
  ContentTest t;
  // Item holds a Gadget, a Puppy and a second Gadget, in this order. An index counts only
  // components of the wanted class, so index 1 for a Gadget means the third component, not the
  // Puppy. Id 10 belongs to the object and id 21 to the second Gadget.
  SceneContent content = t.Load(R"([
    {"name": "First", "components": [{"type": "Linker", "fields": {
       "target": "Stage/Stage1/Item",
       "gadget": {"path": "Stage/Stage1/Item", "index": 1},
       "animal": "Stage/Stage1/Item",
       "any": {"path": "Stage/Stage1/Item", "type": "Dog"},
       "targets": [{"id": 10}, "First", null],
       "links": [{"from": "First", "to": {"id": 10}, "both": ["First", {"id": 10}]}]}},
      {"type": "Linker", "fields": {"gadget": {"id": 21}, "target": {"id": 10}}}]},
    {"name": "Stage", "children": [{"name": "Stage1", "active": false, "children": [{"name": "Item", "id": 10,
       "components": [{"type": "Gadget", "fields": {"count": 1}}, {"type": "Puppy"},
                      {"type": "Gadget", "id": 21, "fields": {"count": 2}}]}]}]}])");
  ASSERT_NE(content.scene, nullptr);
  EXPECT_EQ(t.Messages(), std::vector<std::string>{});
  const SceneObject& first = At(*content.scene, "First");
  const SceneObject& item = At(*content.scene, "Stage/Stage1/Item");
  const Linker& a = first.GetComponentAt<Linker>(0);
  EXPECT_EQ(a.target.Get(), &item) << "a later object, inactive at that";
  EXPECT_EQ(a.gadget->count, 2) << "the second Gadget";
  EXPECT_EQ(a.animal.Get(), item.GetComponent<Puppy>().Get()) << "by a base class";
  // No component here is registered as a plain Dog; the type filter takes the Puppy because Puppy
  // derives from Dog.
  EXPECT_EQ(a.any.Get(), item.GetComponent<Puppy>().Get()) << "narrowed by type";
  ASSERT_EQ(a.targets.size(), 3u);
  EXPECT_EQ(a.targets[0].Get(), &item);
  EXPECT_EQ(a.targets[1].Get(), &first);
  // A null in the text is a legal value: the entry keeps its place in the list, stays empty and
  // gives no message.
  EXPECT_FALSE(a.targets[2]);
  ASSERT_EQ(a.links.size(), 1u);
  EXPECT_EQ(a.links[0].from.Get(), &first);
  EXPECT_EQ(a.links[0].to.Get(), &item);
  ASSERT_EQ(a.links[0].both.size(), 2u);
  // This reference sits in a list inside a record inside a list, so resolving has to reach through
  // nested containers.
  EXPECT_EQ(a.links[0].both[1].Get(), &item);
  const Linker& b = first.GetComponentAt<Linker>(1);
  EXPECT_EQ(b.gadget.Get(), &item.GetComponentAt<Gadget>(1)) << "a component by its id";
  EXPECT_EQ(b.target.Get(), &item);
}

TEST(SceneReferences, MissingOrWrongTargetsAreReportedAndStayEmpty) {
  struct Row {
    const char* fields;
    const char* message;  // after "scenes/test.json: Holder: "
  };
  // Objects and components share one set of ids, so an id can exist and still name the wrong sort
  // of thing, which has a message of its own. An index has a meaning only for component
  // references. With an object target it makes the whole form invalid, even though the path Stage
  // exists.
  const Row rows[] = {
      {R"("target": "Stage/Nope")", "Linker.target: no object at 'Stage/Nope'"},
      {R"("target": {"id": 99})", "Linker.target: no object or component has id 99"},
      {R"("target": {"id": 5})", "Linker.target: id 5 is a component (Dog), not an object"},
      {R"("gadget": "Stage")", "Linker.gadget: 'Stage' has no Gadget"},
      {R"("gadget": {"path": "Stage/Thing", "index": 1})", "Linker.gadget: 'Stage/Thing' has 1 Gadget, so no index 1"},
      {R"("gadget": {"id": 5})", "Linker.gadget: id 5 is a Dog, not a Gadget"},
      {R"("animal": {"path": "Stage/Thing", "type": "Gadget"})", "Linker.animal: 'Stage/Thing' has no Gadget"},
      {R"("any": {"path": "Stage/Thing", "type": "Nope"})", "Linker.any: unknown component type 'Nope'"},
      {R"("target": 5)", "Linker.target: expected a reference: \"Object/Path\", {\"id\": N} or null, got 5"},
      {R"("target": {"path": "Stage", "index": 0})",
       "Linker.target: expected a reference: \"Object/Path\", {\"id\": N} or null, got an object"},
      {R"("targets": ["Stage", "Gone"])", "Linker.targets[1]: no object at 'Gone'"},
      {R"("links": [{"from": "Gone"}])", "Linker.links[0].from: no object at 'Gone'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fields);
    ContentTest t;
    // Thing has exactly one Gadget and one Dog, the Dog with id 5. The expected texts depend on
    // this: a second Gadget would make index 1 valid.
    SceneContent content = t.Load(std::string(R"([{"name": "Holder", "components": [{"type": "Linker", "fields": {)") +
                                  row.fields + R"(}}]},
        {"name": "Stage", "children": [{"name": "Thing", "components": [{"type": "Gadget"}, {"type": "Dog", "id": 5}]}]}])");
    ASSERT_NE(content.scene, nullptr);
    EXPECT_EQ(t.Messages(), std::vector<std::string>{std::string("error: scenes/test.json: Holder: ") + row.message});
    const Linker& linker = *At(*content.scene, "Holder").GetComponent<Linker>();
    // Each row writes at most one of these four fields, and then with a target that must fail, so
    // all four have to be empty. The rows with lists are judged by their message.
    EXPECT_FALSE(linker.target);
    EXPECT_FALSE(linker.gadget);
    EXPECT_FALSE(linker.animal);
    EXPECT_FALSE(linker.any);
  }
}

// Paths through objects with many children are looked up in a table per parent rather than by
// scanning; they must find what a scan in child order finds.
TEST(SceneReferences, PathsThroughWideObjectsFindTheFirstOfEachName) {
  // The first six paths exist and the last three do not. The failing ones cover a missing child, a
  // missing root, and a step below an object that has no children.
  std::string objects = R"([{"name": "Holder", "components": [{"type": "Linker", "fields": {"targets": [
      "Wide/C0", "Wide/C39", "Wide/Twin", "R7/Leaf", "R39", "Twin", "Wide/Nope", "Nope/C0", "Wide/C1/Nope"]}}]})";
  std::string children;
  // One pass makes 40 children for Wide and 40 roots with a Leaf each, so both the root level and
  // one parent are wide. The Leaf ids start at 100 and stay clear of the ids 1 to 4 used for the
  // Twins.
  for (int i = 0; i < 40; ++i) {
    children += (i ? ", " : "") + std::string(R"({"name": "C)") + std::to_string(i) + R"("})";
    objects += ", {\"name\": \"R" + std::to_string(i) + R"(", "children": [{"name": "Leaf", "id": )" +
               std::to_string(100 + i) + "}]}";
  }
  // Two roots and, below, two children of Wide are named Twin. A table in which a later entry
  // replaced an earlier one would return the second and fail the checks.
  objects += R"(, {"name": "Twin", "id": 1}, {"name": "Twin", "id": 2})";
  objects += R"(, {"name": "Wide", "children": [)" + children +
             R"(, {"name": "Twin", "id": 3}, {"name": "Twin", "id": 4}]}])";
  ContentTest t;
  SceneContent content = t.Load(objects);
  ASSERT_NE(content.scene, nullptr);
  EXPECT_EQ(t.Messages(), (std::vector<std::string>{
                              "error: scenes/test.json: Holder: Linker.targets[6]: no object at 'Wide/Nope'",
                              "error: scenes/test.json: Holder: Linker.targets[7]: no object at 'Nope/C0'",
                              "error: scenes/test.json: Holder: Linker.targets[8]: no object at 'Wide/C1/Nope'"}));
  const Scene& scene = *content.scene;
  const Linker& linker = *At(scene, "Holder").GetComponent<Linker>();
  ASSERT_EQ(linker.targets.size(), 9u);
  // Wide was appended last, behind both root Twins, so it is found from the end of the roots.
  const SceneObject& wide = scene.RootAt(scene.RootCount() - 1);
  EXPECT_EQ(linker.targets[0].Get(), &wide.ChildAt(0));
  EXPECT_EQ(linker.targets[1].Get(), &wide.ChildAt(39));
  EXPECT_EQ(linker.targets[2].Get(), &wide.ChildAt(40)) << "the first child named Twin";
  // Holder is root 0, so each numbered root sits one place further on: R7 at 8 and R39 at 40,
  // followed by the first Twin at 41.
  EXPECT_EQ(linker.targets[3].Get(), &scene.RootAt(8).ChildAt(0));
  EXPECT_EQ(linker.targets[4].Get(), &scene.RootAt(40));
  EXPECT_EQ(linker.targets[5].Get(), &scene.RootAt(41)) << "the first root named Twin";
  for (std::size_t i = 6; i < 9; ++i) EXPECT_FALSE(linker.targets[i]);
}

// References are kept in fixed-size chunks until the file is built; a file with more of them than
// a chunk holds must resolve every one, and report the failing ones in file order.
TEST(SceneReferences, ThousandsOfReferencesAllResolveAndFailuresKeepFileOrder) {
  constexpr int kCount = 1500;
  std::string targets;
  for (int i = 0; i < kCount; ++i) {
    // The missing names stand at both ends and at 511 and 512, so the order of failures is checked
    // across the whole list. The other entries alternate between the two written forms: entry 3
    // uses the id 3 and entry 4 the path Many/N4.
    const bool missing = i == 0 || i == 511 || i == 512 || i == kCount - 1;
    targets += (i ? ", " : "") + (missing ? "\"Gone" + std::to_string(i) + "\""
                                          : i % 2 ? "{\"id\": " + std::to_string(i) + "}" : "\"Many/N" + std::to_string(i) + "\"");
  }
  std::string children;
  for (int i = 0; i < kCount; ++i) {
    // The id of each child equals its index. Entry i therefore has the same right answer, child i
    // of Many, whether it was written as an id or as a path.
    children += (i ? ", " : "") + std::string(R"({"name": "N)") + std::to_string(i) + R"(", "id": )" + std::to_string(i) + "}";
  }
  ContentTest t;
  SceneContent content = t.Load(R"([{"name": "Holder", "components": [{"type": "Linker", "fields": {"targets": [)" +
                                targets + R"(]}}]}, {"name": "Many", "children": [)" + children + "]}]");
  ASSERT_NE(content.scene, nullptr);
  std::vector<std::string> expected;
  // These have to be the same four positions that were given a Gone name above, in rising order,
  // because the messages are compared as one list.
  for (int i : {0, 511, 512, kCount - 1}) {
    expected.push_back("error: scenes/test.json: Holder: Linker.targets[" + std::to_string(i) + "]: no object at 'Gone" +
                       std::to_string(i) + "'");
  }
  EXPECT_EQ(t.Messages(), expected);
  const Linker& linker = *At(*content.scene, "Holder").GetComponent<Linker>();
  const SceneObject& many = At(*content.scene, "Many");
  ASSERT_EQ(linker.targets.size(), static_cast<std::size_t>(kCount));
  // Counting the mismatches gives one failure instead of up to 1496. The loop bounds leave out the
  // first and last entries, and the condition leaves out 511 and 512, since those four are meant
  // to be empty.
  int wrong = 0;
  for (int i = 1; i < kCount - 1; ++i) {
    if (i != 511 && i != 512 && linker.targets[i].Get() != &many.ChildAt(i)) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(SceneReferences, AFieldGivenTwiceIsReportedAndTheFirstValueKept) {
  // Reading the second list would free the items that the first list's pending references point into.
  ContentTest t;
  // A name is repeated at three depths: both within a record, targets within the fields of the
  // component, and fields within the component itself. The messages follow the order in which the
  // repeats appear in the text.
  SceneContent content = t.Load(R"([{"name": "Holder", "components": [
      {"type": "Linker", "fields": {"targets": ["Holder"], "links": [{"both": ["Holder"], "both": []}],
                                    "targets": ["Holder", "Holder"]}, "fields": {"targets": []}}]}])");
  ASSERT_NE(content.scene, nullptr);
  EXPECT_EQ(t.Messages(), (std::vector<std::string>{
                              "error: scenes/test.json: Holder: Linker.links[0].both: given twice; the first value is kept",
                              "error: scenes/test.json: Holder: Linker.targets: given twice; the first value is kept",
                              "error: scenes/test.json: Holder: Linker.fields: given twice; the first value is kept"}));
  const SceneObject& holder = At(*content.scene, "Holder");
  const Linker& linker = *holder.GetComponent<Linker>();
  // The size tells which value was kept: the first list has one entry, the second has two, and the
  // one in the repeated fields member has none.
  ASSERT_EQ(linker.targets.size(), 1u);
  EXPECT_EQ(linker.targets[0].Get(), &holder);
  ASSERT_EQ(linker.links.size(), 1u);
  ASSERT_EQ(linker.links[0].both.size(), 1u);
  EXPECT_EQ(linker.links[0].both[0].Get(), &holder);
}

TEST(SceneReferences, SceneTemplatesAreCopiedWithTheirInnerReferencesRedirected) {
  ContentTest t;
  // Enemy refers to its own child by a path that starts at the template's name, to the Gadget on
  // that child by id 7, and to Goal, which lies outside the template. Copying has to redirect the
  // first two and leave the third alone.
  SceneContent content = t.Load(R"([
      {"name": "Spawner", "components": [{"type": "Linker", "fields": {"spawn": "#Enemy"}}]},
      {"name": "Goal", "components": [{"type": "Gadget"}]}])",
      R"("templates": [
        {"name": "Enemy", "tag": "Enemy", "components": [{"type": "Linker", "fields": {
           "target": "Enemy/Body", "gadget": {"id": 7}, "any": "Goal"}}],
         "children": [{"name": "Body", "components": [{"type": "Gadget", "id": 7, "fields": {"count": 9}}]}]},
        {"name": "Unused", "components": [{"type": "Gadget", "fields": {"count": "x"}}]}])");
  ASSERT_NE(content.scene, nullptr);
  EXPECT_EQ(t.Messages(), std::vector<std::string>{
                              R"(error: scenes/test.json: #Unused: Gadget.count: expected an integer, got "x")"})
      << "an unused template is still built and checked";
  ASSERT_EQ(content.templates.size(), 2u);
  // The field and content.templates share one object. Holding it here also keeps the template
  // alive after the scene has been moved into the world.
  const std::shared_ptr<const ObjectTemplate> enemy = At(*content.scene, "Spawner").GetComponent<Linker>()->spawn;
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy, content.templates[0]);
  EXPECT_EQ(enemy->Path(), "#Enemy");
  EXPECT_EQ(enemy->Root().GetScene(), nullptr) << "a template belongs to no scene";
  EXPECT_EQ(content.scene->RootCount(), 2) << "templates are not scene objects";

  World world(testing::QuietWorld());
  // The address is taken before the move, since content.scene must not be used afterwards. The
  // check on any below relies on Goal keeping this address inside the world.
  SceneObject* goal = &At(*content.scene, "Goal");
  world.LoadScene(std::move(content.scene));
  SceneObject& copy = world.Instantiate(enemy->Root());
  const Linker& linker = *copy.GetComponent<Linker>();
  EXPECT_EQ(copy.tag, "Enemy");
  EXPECT_EQ(linker.target.Get(), &copy.ChildAt(0)) << "into the copy, not the template";
  EXPECT_EQ(linker.gadget->count, 9);
  // A count of 9 would also be read through a pointer into the template, so the object that owns
  // the Gadget is compared as well.
  EXPECT_EQ(&linker.gadget->Object(), &copy.ChildAt(0));
  EXPECT_EQ(&linker.any->Object(), goal) << "references out of the template stay";
  EXPECT_TRUE(linker.IsLive());
}

TEST(SceneReferences, TemplateFilesAreSharedAndCyclesAreRefused) {
  ContentTest t;
  // Bullet/Tip starts at the template's own root and resolves. Elsewhere does not, and it is
  // reported once although two objects use the file, because both share one loaded template.
  t.Write("templates/bullet.json", R"({"format": 1, "template": {"name": "Bullet", "components": [
      {"type": "Linker", "fields": {"target": "Bullet/Tip", "any": "Elsewhere"}}], "children": [{"name": "Tip"}]}})");
  // The files a and b name each other. Loading a leads to b, and b asks for a while a is still
  // unfinished, so the message stands at b and only that link is dropped.
  t.Write("templates/a.json", R"({"format": 1, "template": {"name": "A", "components": [{"type": "Holder", "fields": {"spawn": "templates/b.json"}}]}})");
  t.Write("templates/b.json", R"({"format": 1, "template": {"name": "B", "components": [{"type": "Holder", "fields": {"spawn": "templates/a.json"}}]}})");
  // The text is 26 characters long and ends where a value is due, which is why the message gives
  // column 27.
  t.Write("templates/bad.json", R"({"format": 1, "template": )");
  // Two writes the path with a doubled slash, which must lead to the same template as the plain
  // path in One. Peek asks for id 3, which exists only inside the template Loop.
  SceneContent content = t.Load(R"([
      {"name": "One", "components": [{"type": "Holder", "fields": {"spawn": "templates/bullet.json"}}]},
      {"name": "Two", "components": [{"type": "Holder", "fields": {"spawn": "templates//bullet.json"}}]},
      {"name": "Cycle", "components": [{"type": "Holder", "fields": {"spawn": "templates/a.json"}}]},
      {"name": "Self", "components": [{"type": "Holder", "fields": {"spawn": "#Loop"}}]},
      {"name": "Bad", "components": [{"type": "Holder", "fields": {"spawn": "templates/bad.json"}}]},
      {"name": "Absent", "components": [{"type": "Holder", "fields": {"spawn": "#Nope"}}]},
      {"name": "Peek", "components": [{"type": "Linker", "fields": {"target": {"id": 3}}}]}])",
      R"("templates": [{"name": "Loop", "id": 3, "components": [{"type": "Holder", "fields": {"spawn": "#Loop"}}]}])");
  ASSERT_NE(content.scene, nullptr);
  // The messages follow the scene's objects from One to Peek, with faults found inside a template
  // placed where the object that uses it stands. For id 3 the text says that it is out of reach,
  // not that it is unknown.
  EXPECT_EQ(t.Messages(), (std::vector<std::string>{
      "error: templates/bullet.json: Bullet: Linker.any: no object at 'Elsewhere'",
      "error: templates/b.json: B: Holder.spawn: templates/a.json: refers to itself (directly or through other assets)",
      "error: scenes/test.json: #Loop: Holder.spawn: object template #Loop refers to itself (directly or through other templates)",
      "error: scenes/test.json: Bad: Holder.spawn: templates/bad.json: malformed JSON at line 1, column 27: syntax "
      "error while parsing value - unexpected end of input; expected '[', '{', or a literal",
      "error: scenes/test.json: Absent: Holder.spawn: no object template named '#Nope' in scenes/test.json",
      "error: scenes/test.json: Peek: Linker.target: id 3 is inside an object template, which this reference cannot see",
  }));
  const auto& one = At(*content.scene, "One").GetComponent<Holder>()->spawn;
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one, At(*content.scene, "Two").GetComponent<Holder>()->spawn) << "one asset for the same file";
  EXPECT_EQ(one->Root().GetComponent<Linker>()->target.Get(), &one->Root().ChildAt(0));
  const auto& cycle = At(*content.scene, "Cycle").GetComponent<Holder>()->spawn;
  ASSERT_NE(cycle, nullptr);
  // This walks from a to b and then looks at b's own link. With that link filled, the two
  // shared_ptr owners would keep each other alive for good.
  EXPECT_EQ(cycle->Root().GetComponent<Holder>()->spawn->Root().GetComponent<Holder>()->spawn, nullptr)
      << "the link back is left empty, so no ownership cycle";
  // Self may use Loop like any other template; only the link from Loop to itself is left empty.
  EXPECT_EQ(At(*content.scene, "Self").GetComponent<Holder>()->spawn, content.templates[0]);
  EXPECT_EQ(content.templates[0]->Root().GetComponent<Holder>()->spawn, nullptr);
  EXPECT_EQ(t.loader.LoadTemplate("templates/bullet.json"), one) << "later loads share it too";
}

}  // namespace
}  // namespace engine
