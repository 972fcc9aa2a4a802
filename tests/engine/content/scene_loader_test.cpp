/*
 * Feeds scene JSON to the content loader and compares the scene it returns, and the problems it
 * reports, with exact expectations. Each test owns a ContentTest, whose loader does the work and
 * whose Messages() and logged hold what was reported. Text goes in through LoadSceneText or the
 * shorter Load, or comes from a bundle file through LoadScene. The result is a scene that belongs
 * to no world yet, or null when the file as a whole cannot be used. A fault inside one object is
 * reported with its place and leaves the rest of the scene standing.
 */
#include "engine/content/content_loader.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/engine/content/content_fixtures.h"

namespace engine {
namespace {

using testing::At;
using testing::ContentTest;
using testing::Dog;
using testing::Gadget;

// Checks the tree twice: first its values while detached, then lookups and hooks once a world has
// loaded it. The second root gives nothing but a name, so it shows a default, the tag "Untagged".
TEST(SceneLoader, BuildsTheObjectTreeDetached) {
  ContentTest t;
  SceneContent content = t.loader.LoadSceneText("scenes/garden.json", R"({
    "format": 1, "name": "Garden",
    "objects": [
      {"name": "Stage", "tag": "Stage", "layer": 5, "transform": {"position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2]},
       "components": [{"type": "Gadget", "fields": {"count": 1}}, {"type": "Gadget", "enabled": false, "fields": {"count": 2}},
                      {"type": "Puppy", "fields": {"legs": 3}}],
       "children": [{"name": "Stage1", "active": false, "children": [{"name": "Item"}]}, {"name": "Stage2"}]},
      {"name": "Stage"}
    ]})");
  ASSERT_NE(content.scene, nullptr);
  // The list must be empty: neither the repeated root name nor the two-number scale may cause a
  // complaint.
  EXPECT_EQ(t.Messages(), std::vector<std::string>{});
  const Scene& scene = *content.scene;
  EXPECT_EQ(scene.name, "Garden");
  EXPECT_FALSE(scene.IsLive());
  ASSERT_EQ(scene.RootCount(), 2) << "two roots of the same name both load";
  const SceneObject& stage = scene.RootAt(0);
  EXPECT_EQ(stage.tag, "Stage");
  EXPECT_EQ(stage.layer, 5);
  EXPECT_EQ(stage.transform.LocalPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(stage.transform.LocalEulerAngles(), (Vec3{0, 0, 90}));
  EXPECT_EQ(stage.transform.LocalScale(), (Vec3{2, 2, 1})) << "a 2D scale keeps z at 1";
  ASSERT_EQ(stage.ChildCount(), 2);
  EXPECT_EQ(stage.ChildAt(0).name, "Stage1");
  EXPECT_EQ(stage.ChildAt(1).name, "Stage2");
  // Stage1 is switched off in the file itself. Item has no "active" member and is inactive only
  // through its parent, hence ActiveSelf for one and ActiveInHierarchy for the other.
  EXPECT_FALSE(At(scene, "Stage/Stage1").ActiveSelf());
  EXPECT_FALSE(At(scene, "Stage/Stage1/Item").ActiveInHierarchy());
  EXPECT_EQ(scene.RootAt(1).tag, "Untagged");

  ASSERT_EQ(stage.ComponentCount(), 3);
  EXPECT_EQ(stage.GetComponentAt<Gadget>(0).count, 1);
  EXPECT_EQ(stage.GetComponentAt<Gadget>(1).count, 2);
  EXPECT_FALSE(stage.GetComponentAt<Gadget>(1).IsEnabled());
  // Puppy has no fields of its own. The loader must climb from Puppy through Dog to Animal to find
  // legs, where 3 replaces the default of 4.
  EXPECT_EQ(stage.GetComponent<testing::Animal>()->legs, 3) << "found by its base class";
  EXPECT_FALSE(stage.ComponentAt(0).IsLive()) << "no hooks before the world loads it";

  World world(testing::QuietWorld());
  // The move gives the scene to the world, so the checks below ask the world and no longer use
  // scene or stage.
  world.LoadScene(std::move(content.scene));
  // Find takes a bare name and reaches a child, not just a root.
  EXPECT_TRUE(world.Find("Stage2"));
  EXPECT_FALSE(world.Find("Item")) << "inactive at load";
  EXPECT_TRUE(world.ActiveScene().RootAt(0).ComponentAt(0).IsLive());
}

// An unknown component class costs only that component: the Gadget listed after it still loads and
// is the object's single component. The warning is kept in two forms, the bare text in the log and
// the text with file and object path among the messages.
TEST(SceneLoader, MissingScriptIsTheTrackedWarningAndTheObjectLoadsWithoutIt) {
  ContentTest t;
  SceneContent content = t.Load(R"([{"name": "Stage", "children": [{"name": "Item",
      "components": [{"type": "BucketItem", "fields": {"speed": 1}}, {"type": "Gadget"}]}]}])");
  ASSERT_NE(content.scene, nullptr);
  const SceneObject& item = At(*content.scene, "Stage/Item");
  ASSERT_EQ(item.ComponentCount(), 1);
  EXPECT_TRUE(item.GetComponent<Gadget>());
  EXPECT_EQ(t.logged, (std::vector<std::pair<LogType, std::string>>{
                          {LogType::Warning, "The referenced script (BucketItem) on this Behaviour is missing!"}}));
  EXPECT_EQ(t.Messages(), std::vector<std::string>{
                              "warning: scenes/test.json: Stage/Item: The referenced script (BucketItem) on this "
                              "Behaviour is missing!"});
  EXPECT_EQ(t.issues.ErrorCount(), 0u);
}

// Puts one fault at a time into the object Item and expects exactly one error, the same text in
// Messages() and in the log apart from the prefix. A sibling that follows Item must load
// regardless.
TEST(SceneLoader, ContentErrorsNameFileObjectAndFieldAndLoadingGoesOn) {
  struct Row {
    const char* name;
    const char* object;  // the object "Item" under "Stage/Stage1", JSON members after its name
    const char* message;
  };
  // The place in a message depends on what is known at that point. Once the class is usable, the
  // message names class and field, as in Gadget.speed; before that only the position is available,
  // as in components[0]. An inherited field is reported under the class in the file, so legs
  // appears as Dog.legs although Animal declares it. For a repeated id the second user is blamed,
  // here the child Other and not Item.
  const Row rows[] = {
      {"wrong type", R"("components": [{"type": "Gadget", "fields": {"speed": "fast"}}])",
       R"(Stage/Stage1/Item: Gadget.speed: expected a number, got "fast")"},
      {"unknown field", R"("components": [{"type": "Gadget", "fields": {"sped": 2}}])",
       "Stage/Stage1/Item: Gadget.sped: unknown field (Gadget has flag, count, big, small, speed, precise, label, "
       "size, offset, tint, mood, words, grid, quota, quotas)"},
      {"inherited field of wrong type", R"("components": [{"type": "Dog", "fields": {"legs": "four"}}])",
       R"(Stage/Stage1/Item: Dog.legs: expected an integer, got "four")"},
      {"fields not an object", R"("components": [{"type": "Gadget", "fields": [1]}])",
       "Stage/Stage1/Item: Gadget.fields: expected an object {\"field\": value, ...}, got an array"},
      {"unknown component key", R"("components": [{"type": "Gadget", "colour": 1}])",
       "Stage/Stage1/Item: Gadget.colour: unknown key (a component has type, id, enabled, fields)"},
      {"component without type", R"("components": [{"fields": {}}])",
       R"(Stage/Stage1/Item: components[0]: a component is an object with "type": "ClassName")"},
      {"abstract class", R"("components": [{"type": "Animal"}])",
       "Stage/Stage1/Item: components[0]: Animal is abstract; use a class derived from it"},
      {"data asset class", R"("components": [{"type": "Kind"}])",
       "Stage/Stage1/Item: components[0]: Kind is a data asset class, not a component"},
      {"unknown object key", R"("colour": "red")",
       "Stage/Stage1/Item: colour: unknown key (an object has name, id, tag, layer, active, transform, components, "
       "children)"},
      {"tag not a string", R"("tag": 3)", "Stage/Stage1/Item: tag: expected a string, got 3"},
      {"layer out of range", R"("layer": 40)", "Stage/Stage1/Item: layer: layer 40 is outside 0..31"},
      {"transform part", R"("transform": {"position": [1, "x"]})",
       "Stage/Stage1/Item: transform.position: expected a 3D vector [x, y, z]"},
      {"child not an object", R"("children": [3])", "Stage/Stage1/Item: children[0]: expected an object {...}, got 3"},
      {"id not an integer", R"("id": "a")", R"(Stage/Stage1/Item: id: expected an integer id, got "a")"},
      {"id used twice", R"("id": 1, "children": [{"name": "Other", "id": 1}])",
       "Stage/Stage1/Item/Other: id: id 1 is used twice in this file"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ContentTest t;
    // The row's text is spliced in after Item's name, so it must be one or more complete JSON
    // members without a leading or trailing comma. After follows Item in the same children list
    // and shows that loading went on.
    SceneContent content = t.Load(std::string(R"([{"name": "Stage", "children": [{"name": "Stage1", "children": [)") +
                                  R"({"name": "Item", )" + row.object + R"(}, {"name": "After"}]}]}])");
    ASSERT_NE(content.scene, nullptr);
    EXPECT_EQ(t.Messages(), std::vector<std::string>{std::string("error: scenes/test.json: ") + row.message});
    // An ASSERT because the next line indexes the list; a failure here leaves the whole test, not
    // just this row.
    ASSERT_EQ(t.logged.size(), 1u);
    EXPECT_EQ(t.logged[0], (std::pair<LogType, std::string>{LogType::Error, std::string("content: scenes/test.json: ") +
                                                                                 row.message}));
    EXPECT_NO_THROW(At(*content.scene, "Stage/Stage1/After")) << "the objects after it load";
  }
  // A wrong field must not spoil its neighbours: speed is refused and keeps the 1.5 from the
  // class, while count, which comes after it in the same object, is still set to 7.
  ContentTest t;
  SceneContent content = t.Load(R"([{"name": "Item", "components": [{"type": "Gadget", "fields": {"speed": "fast", "count": 7}}]}])");
  const Gadget& gadget = *At(*content.scene, "Item").GetComponent<Gadget>();
  EXPECT_EQ(gadget.speed, 1.5f) << "the default stays";
  EXPECT_EQ(gadget.count, 7) << "the other fields load";
}

// Separates faults that make the file unusable from those the loader can read past. Broken JSON, a
// top level that is no object and an unknown format number give no scene. A missing "format", an
// unknown key, missing "objects" or a bad root give an error and a scene all the same.
TEST(SceneLoader, FileLevelFaults) {
  struct Row {
    const char* name;
    // Null stands for the deeply nested text, which is built in the loop below.
    const char* text;
    bool makesScene;
    std::vector<std::string> messages;
  };
  const Row rows[] = {
      {"malformed JSON", "{\"format\": 1,\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}", false,
       {"error: scenes/test.json: malformed JSON at line 3, column 18: syntax error while parsing object key - "
        "unexpected '}'; expected string literal"}},
      {"truncated", "{\"format\": 1, \"objects\": [", false,
       {"error: scenes/test.json: malformed JSON at line 1, column 27: syntax error while parsing value - unexpected "
        "end of input; expected '[', '{', or a literal"}},
      {"empty file", "", false,
       {"error: scenes/test.json: malformed JSON at line 1, column 1: syntax error while parsing value - unexpected "
        "end of input; expected '[', '{', or a literal"}},
      {"nested past the limit", nullptr, false, {"error: scenes/test.json: malformed JSON: The JSON document was too deep (too many nested objects and arrays)"}},
      {"not an object", "[1, 2]", false,
       {"error: scenes/test.json: a scene file holds an object {\"format\": 1, \"objects\": [...]}, got an array"}},
      {"newer format", R"({"format": 2, "objects": []})", false,
       {"error: scenes/test.json: \"format\" 2 is not one this player reads (1)"}},
      {"no format", R"({"objects": []})", true, {"error: scenes/test.json: missing \"format\": 1"}},
      {"no objects", R"({"format": 1, "name": "X", "extra": 1})", true,
       {"error: scenes/test.json: extra: unknown key (a scene has format, name, objects, templates)",
        "error: scenes/test.json: missing \"objects\": [...]"}},
      {"a root that is not an object", R"({"format": 1, "objects": [{"name": "A"}, "B"]})", true,
       {"error: scenes/test.json: objects[1]: expected an object {...}, got \"B\""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ContentTest t;
    // The brackets are balanced, 5000 opened and 5000 closed, so depth is the only thing wrong
    // with this text.
    const std::string text = row.text ? row.text : std::string(5000, '[') + std::string(5000, ']');
    SceneContent content = t.loader.LoadSceneText("scenes/test.json", text);
    // An EXPECT lets the messages be compared even when this check fails, and content.scene is not
    // dereferenced here.
    EXPECT_EQ(content.scene != nullptr, row.makesScene);
    EXPECT_EQ(t.Messages(), row.messages);
  }
}

// Goes through real bundle paths instead of text in memory. A good file loads despite a leading
// byte order mark and an untidy path; a missing file and a path with ".." give null and one error
// each.
TEST(SceneLoader, LoadsSceneFilesFromTheBundle) {
  ContentTest t;
  // The three bytes before the brace are the UTF-8 byte order mark, which must be skipped before
  // parsing.
  t.Write("scenes/one.json", "\xEF\xBB\xBF{\"format\": 1, \"objects\": [{\"name\": \"A\"}]}");
  // The leading "./" and the doubled slash must lead to the same file that was written as
  // scenes/one.json.
  SceneContent content = t.loader.LoadScene("./scenes//one.json");
  ASSERT_NE(content.scene, nullptr);
  EXPECT_EQ(content.scene->name, "one") << "named after the file without a name member";
  EXPECT_EQ(content.scene->RootAt(0).name, "A");

  EXPECT_EQ(t.loader.LoadScene("scenes/none.json").scene, nullptr);
  EXPECT_EQ(t.loader.LoadScene("../one.json").scene, nullptr);
  // Two entries in total, which also proves that the successful load above reported nothing.
  EXPECT_EQ(t.Messages(), (std::vector<std::string>{"error: scenes/none.json: file not found",
                                                    "error: ../one.json: path leads outside the bundle ('..')"}));
}

}  // namespace
}  // namespace engine
