/*
 * Builds small worlds of sprites, lines, particles, skeletons and world text, runs BuildDrawList
 * on them and checks the flat command list that comes out: its order, clips, corners and colours,
 * and what is left out. DrawWorld supplies the screen and one camera, the tests add objects to it,
 * and Describe reduces a list to short strings so that the whole order is compared at once.
 * Expected pixels follow from one scale: 720 pixels over 10 units is 72 a unit, with world (0, 0)
 * at (640, 360) in the full view and y growing downwards on the screen.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/sprite.h"
#include "engine/content/texture.h"
#include "engine/render/bone_follower.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_measurer.h"
#include "engine/render/text_mesh.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

// 16 pixels at 16 pixels a unit make a 1 x 1 unit sprite centred on its pivot, 72 x 72 pixels in
// the default view. The texture path is the name plus ".png", so a test can tell from a command's
// texture which picture it shows.
std::shared_ptr<const Sprite> Picture(const std::string& name) {
  auto texture = std::make_shared<Texture>(name + ".png", name + ".png", 16, 16);
  return std::make_shared<Sprite>(name, texture, SpriteRect{0, 0, 16, 16}, Vec2{0.5f, 0.5f}, 16.0f);
}

/// "Kind Object" for each command, "Fill -" for the screen's bars.
std::vector<std::string> Describe(const DrawList& list) {
  std::vector<std::string> out;
  for (const DrawCommand& command : list.Commands()) {
    // A kind that is neither Fill nor Quad reads as "Text", so a new DrawKind needs its own branch
    // here or it will be reported as text.
    const char* kind = command.kind == DrawKind::Fill ? "Fill" : command.kind == DrawKind::Quad ? "Quad" : "Text";
    out.push_back(std::string(kind) + " " + (command.source ? command.source->name : "-"));
  }
  return out;
}

/// A 1280 x 720 screen and a main camera at (0, 0, -10) showing 5 units up and down.
struct DrawWorld : testing::TestWorld {
  Camera& camera;

  // The base class is constructed first, so world is ready when this initializer calls AddCamera
  // to bind the reference.
  DrawWorld() : camera(AddCamera("Main Camera", 0)) {
    world.SetScreen({1280, 720});
    camera.Object().tag = "MainCamera";
  }
  Camera& AddCamera(const std::string& name, float depth) {
    SceneObject& object = world.CreateObject(name);
    object.transform.SetPosition({0, 0, -10});
    Camera& added = object.AddComponent<Camera>();
    added.depth = depth;
    return added;
  }
  // Sprites that tie on layer, order and distance draw in the order they were created, so the
  // order of these calls matters to the expected lists.
  SpriteRenderer& AddSprite(const std::string& name, Vec3 at = {}) {
    SceneObject& object = world.CreateObject(name);
    object.transform.SetPosition(at);
    SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = Picture(name);
    return sprite;
  }
  DrawList Build() {
    DrawList list;
    // With no measurer the list holds no text commands; the text test calls BuildDrawList itself
    // to pass one.
    BuildDrawList(world, nullptr, list);
    return list;
  }
};

TEST(DrawList, CamerasDrawByDepthEachClearedAndClippedToItsViewport) {
  DrawWorld t;
  // The main camera was created first but now lies between depths -1 and 5, so creation order
  // could not give the expected list. Its viewport becomes the right half, x 640 to 1280.
  t.camera.depth = 2;
  t.camera.rect = {0.5f, 0, 0.5f, 1};
  Camera& back = t.AddCamera("Back Camera", -1);
  back.backgroundColor = {0, 0, 1, 0};
  // A DepthOnly camera adds no fill, which is why the last "Quad Apple" directly follows the one
  // before it.
  t.AddCamera("Overlay Camera", 5).clearFlags = CameraClearFlags::DepthOnly;
  t.AddSprite("Apple");

  const DrawList list = t.Build();
  EXPECT_EQ(Describe(list), (std::vector<std::string>{"Fill -", "Fill Back Camera", "Quad Apple", "Fill Main Camera",
                                                      "Quad Apple", "Quad Apple"}));
  const std::vector<DrawCommand>& c = list.Commands();
  // Stops the test here on a wrong count, before the fixed indices below could read past the end.
  ASSERT_EQ(c.size(), 6u);
  const RenderBox whole{0, 0, 1280, 720}, right{640, 0, 640, 720};
  EXPECT_EQ(c[0].clip, whole);
  EXPECT_EQ(c[1].colors[0], (Color{0, 0, 1, 1})) << "a clear is opaque whatever the colour's alpha";
  EXPECT_TRUE(c[1].isOpaque);
  EXPECT_EQ(c[3].clip, right);
  EXPECT_EQ(c[3].bounds, right);
  // The clip is the viewport, while the bounds below are the sprite's own box: the centre (960,
  // 360) less half of 72 gives (924, 324).
  EXPECT_EQ(c[4].clip, right);
  // 72 pixels a unit: the 1-unit sprite at the centre of the right half.
  EXPECT_EQ(c[4].bounds, (RenderBox{924, 324, 72, 72}));
  EXPECT_FALSE(c[4].isOpaque) << "a texture may have see-through texels";
  EXPECT_EQ(c[5].clip, whole);
}

// The objects are created out of drawing order so that each key has to do its work. Layer1 has
// order 0 yet comes last, because the layer outranks the order. Order5Far is 13 units from the
// camera against 10 for Order5Near, so the farther one is drawn first. Sparkles keeps the default
// order and was created after the two Order0 sprites, so it follows them.
TEST(DrawList, ACameraDrawsBySortingLayerThenOrderThenDistanceThenHierarchy) {
  DrawWorld t;
  t.AddSprite("Layer1").sortingLayer = 1;
  t.AddSprite("Order5Near").sortingOrder = 5;
  t.AddSprite("Order5Far", {0, 0, 3}).sortingOrder = 5;
  t.AddSprite("Order-1").sortingOrder = -1;
  t.AddSprite("Order0First");
  t.AddSprite("Order0Second");
  LineRenderer& line = t.world.CreateObject("Line2").AddComponent<LineRenderer>();
  // Two points make one segment, and so one quad in the expected list.
  line.positions = {{-1, 0, 0}, {1, 0, 0}};
  line.sortingOrder = 2;
  t.world.CreateObject("Sparkles").AddComponent<ParticleSystem>().Emit(1);

  EXPECT_EQ(Describe(t.Build()),
            (std::vector<std::string>{"Fill -", "Fill Main Camera", "Quad Order-1", "Quad Order0First",
                                      "Quad Order0Second", "Quad Sparkles", "Quad Line2", "Quad Order5Far",
                                      "Quad Order5Near", "Quad Layer1"}));
}

TEST(DrawList, WhatACameraDoesNotSeeIsLeftOut) {
  struct Row {
    const char* name;
    std::function<void(DrawWorld&, SpriteRenderer&)> hide;
  };
  // Each row changes one thing that should hide a visible sprite at the origin, 10 units from the
  // camera. At z -9.9 it is only 0.1 in front of the camera; a far plane of 5 ends halfway to it.
  // The view is 5 * 1280 / 720, about 8.9 units, to each side, so x 20 lies outside.
  const Row rows[] = {
      {"renderer disabled", [](DrawWorld&, SpriteRenderer& s) { s.SetEnabled(false); }},
      {"object inactive", [](DrawWorld&, SpriteRenderer& s) { s.Object().SetActive(false); }},
      {"parent inactive",
       [](DrawWorld& t, SpriteRenderer& s) {
         // The sprite's own active flag stays on; only its parent is switched off.
         SceneObject& parent = t.world.CreateObject("Parent");
         s.Object().SetParent(&parent);
         parent.SetActive(false);
       }},
      {"layer not in the culling mask",
       [](DrawWorld& t, SpriteRenderer& s) {
         s.Object().layer = 5;
         // Clears the bit of layer 5 and leaves the other layers visible.
         t.camera.cullingMask = ~(1 << 5);
       }},
      {"nearer than the near plane", [](DrawWorld&, SpriteRenderer& s) { s.Object().transform.SetPosition({0, 0, -9.9f}); }},
      {"beyond the far plane", [](DrawWorld& t, SpriteRenderer&) { t.camera.farClipPlane = 5; }},
      {"no sprite", [](DrawWorld&, SpriteRenderer& s) { s.sprite = nullptr; }},
      {"fully transparent", [](DrawWorld&, SpriteRenderer& s) { s.color.a = 0; }},
      {"outside the view", [](DrawWorld&, SpriteRenderer& s) { s.Object().transform.SetPosition({20, 0, 0}); }},
      {"camera disabled", [](DrawWorld& t, SpriteRenderer&) { t.camera.SetEnabled(false); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DrawWorld t;
    SpriteRenderer& hidden = t.AddSprite("Hidden");
    // Proves that the sprite was drawn before the change, so that its absence afterwards is due to
    // the row.
    ASSERT_EQ(Describe(t.Build()).back(), "Quad Hidden");
    row.hide(t, hidden);
    // The whole list is searched because its length differs by row: a disabled camera, for one, is
    // not expected to draw at all.
    for (const std::string& drawn : Describe(t.Build())) EXPECT_NE(drawn, "Quad Hidden");
  }
}

TEST(DrawList, AFlipMirrorsTheCornersAndATintReachesEveryCorner) {
  DrawWorld t;
  SpriteRenderer& sprite = t.AddSprite("Apple");
  sprite.flipX = true;
  sprite.color = {1, 0, 0, 0.5f};
  const DrawList list = t.Build();
  const DrawCommand& quad = list.Commands().back();
  // Corners run bottom-left, top-left, top-right, bottom-right as seen in the unflipped picture.
  // Flipping swaps where they land but not their indices, so corner 0 ends up to the right of
  // corner 3.
  EXPECT_GT(quad.corners[0].x, quad.corners[3].x) << "the left corners are drawn on the right";
  EXPECT_LT(quad.corners[1].y, quad.corners[0].y) << "the top-left corner is above the bottom-left one";
  for (const Color& color : quad.colors) EXPECT_EQ(color, sprite.color);
  EXPECT_EQ(quad.texture, sprite.sprite->TexturePtr());
}

/// Two slots: "back" on the arm (2, 1) from the root and turned 90 degrees, drawn first, then
/// "front" on the root; each shows a 1-unit picture centred on its bone.
std::shared_ptr<SkeletonData> TwoSlotSkeleton() {
  auto data = std::make_shared<SkeletonData>();
  data->bones = {{"root", "", 0, 0, 0, 1, 1, 0}, {"arm", "root", 2, 1, 90, 1, 1, 0}};
  data->slots = {{"back", "arm", "hand", {1, 0, 0, 1}}, {"front", "root", "body", {}}};
  data->skins = {{"default", {{"back", "hand", Picture("hand"), 0, 0, 0, 1, 1}, {"front", "body", Picture("body"), 0, 0, 0, 1, 1}}}};
  std::vector<std::string> faults;
  // Prepare reports names it cannot resolve, so an empty list shows that the bones, slots and
  // attachments above match up.
  data->Prepare(faults);
  EXPECT_TRUE(faults.empty());
  return data;
}

TEST(DrawList, ASkeletonDrawsItsSlotsInOrderAtItsBonesAndSortsWithSprites) {
  DrawWorld t;
  t.AddSprite("Order0").sortingOrder = 0;
  t.AddSprite("Order1Before").sortingOrder = 1;
  // The walker is created between the two order-1 sprites, so the tie on order is settled by the
  // hierarchy and both of its quads must stay together between them.
  SceneObject& walker = t.world.CreateObject("Walker");
  walker.transform.SetPosition({-3, 0, 0});
  SkeletonAnimation& skeleton = walker.AddComponent<SkeletonAnimation>();
  skeleton.sortingOrder = 1;
  skeleton.color = {1, 1, 1, 0.5f};
  skeleton.SetSkeletonData(TwoSlotSkeleton());
  t.AddSprite("Order1After").sortingOrder = 1;
  t.AddSprite("Order2").sortingOrder = 2;

  const DrawList list = t.Build();
  EXPECT_EQ(Describe(list), (std::vector<std::string>{"Fill -", "Fill Main Camera", "Quad Order0", "Quad Order1Before",
                                                      "Quad Walker", "Quad Walker", "Quad Order1After", "Quad Order2"}));
  ASSERT_EQ(list.Commands().size(), 8u);
  const DrawCommand& back = list.Commands()[4];
  const DrawCommand& front = list.Commands()[5];
  const auto expectAt = [](Vec2 corner, Vec2 expected) {
    EXPECT_NEAR(corner.x, expected.x, 1e-3f);
    EXPECT_NEAR(corner.y, expected.y, 1e-3f);
  };
  // The mean of all four corners is the centre whatever the rotation, so it checks position apart
  // from the turn.
  const auto centre = [](const DrawCommand& c) {
    return (c.corners[0] + c.corners[1] + c.corners[2] + c.corners[3]) * 0.25f;
  };
  // 72 pixels a unit from the centre (640, 360): the arm at (-1, 1), the root at (-3, 0).
  expectAt(centre(back), {568, 288});
  // The root is 3 units left of the centre: 640 - 3 * 72 = 424.
  expectAt(centre(front), {424, 360});
  EXPECT_EQ(back.texture->Path(), "hand.png");
  EXPECT_EQ(front.texture->Path(), "body.png");
  for (const Color& color : back.colors) EXPECT_EQ(color, (Color{1, 0, 0, 0.5f})) << "the slot's colour times the tint";
  // Upright, the picture's bottom-left corner is the lowest and leftmost; turned a quarter
  // anticlockwise with the arm, it is the lowest and rightmost.
  expectAt(front.corners[0], {388, 396});
  expectAt(front.corners[1], {388, 324});
  expectAt(front.corners[2], {460, 324});
  expectAt(back.corners[0], {604, 324});

  skeleton.SetEnabled(false);
  for (const std::string& drawn : Describe(t.Build())) EXPECT_NE(drawn, "Quad Walker");
}

/// Glyphs half as wide as the face is high; a line 1.25 faces apart.
class HalfWidthMeasurer : public TextMeasurer {
 public:
  // Counts measurements so that the test can see whether a rebuild measured the text again.
  int widthCalls = 0;
  FontMetrics Metrics(const FontFace& face) override {
    // Multiplying before dividing keeps the integer results close: a 36 pixel face gives 28, 7, 36
    // and a line skip of 45.
    return {face.pixels * 8 / 10, face.pixels * 2 / 10, face.pixels, face.pixels * 5 / 4};
  }
  int Width(const FontFace& face, std::string_view text) override {
    ++widthCalls;
    // At 36 pixels "12" is 2 * 36 / 2 = 36 wide and "abcd" is 72.
    return static_cast<int>(text.size()) * face.pixels / 2;
  }
};

TEST(DrawList, AWorldTextRidesOnABoneOneLineACommandAndSortsWithSprites) {
  DrawWorld t;
  t.AddSprite("Order0").sortingOrder = 0;
  SceneObject& walker = t.world.CreateObject("Walker");
  walker.transform.SetPosition({-3, 0, 0});
  SkeletonAnimation& skeleton = walker.AddComponent<SkeletonAnimation>();
  skeleton.SetSkeletonData(TwoSlotSkeleton());
  SceneObject& label = t.world.CreateObject("Label", &walker);
  TextMesh& text = label.AddComponent<TextMesh>();
  text.text = "12\nabcd";
  text.characterSize = 0.5f;
  text.sortingOrder = 1;
  text.color = {0, 0, 1, 1};
  BoneFollower& follower = label.AddComponent<BoneFollower>();
  follower.skeleton = Ref<SkeletonAnimation>(skeleton);
  follower.boneName = "arm";
  skeleton.sortingOrder = 2;
  // The follower moves the label onto the bone during a step, so without this the text would still
  // be at the label's starting place.
  t.world.Step();

  HalfWidthMeasurer measurer;
  DrawList list;
  BuildDrawList(t.world, &measurer, list);
  // The text has order 1, between the sprite's 0 and the skeleton's 2, and its two lines become
  // two commands.
  EXPECT_EQ(Describe(list), (std::vector<std::string>{"Fill -", "Fill Main Camera", "Quad Order0", "Text Label",
                                                      "Text Label", "Quad Walker", "Quad Walker"}));
  ASSERT_EQ(list.Commands().size(), 7u);
  const DrawCommand& first = list.Commands()[3];
  const DrawCommand& second = list.Commands()[4];
  EXPECT_EQ(first.text, "12");
  EXPECT_EQ(second.text, "abcd");
  EXPECT_EQ(first.face.pixels, 36) << "half a unit at 72 pixels a unit";
  EXPECT_EQ(first.colors[0], text.color);
  // The arm's bone is at (-1, 1): 568, 288 on the screen. The block of two lines is centred there.
  const auto centre = [](const DrawCommand& c) { return (c.corners[0] + c.corners[2]) * 0.5f; };
  EXPECT_NEAR(centre(first).x, 568, 0.5f);
  EXPECT_NEAR(centre(second).x, 568, 0.5f);
  // The top of the first line and the bottom of the second bound the block. It is 36 + 45 = 81
  // high, about 247.5 to 328.5, whose middle is 288.
  EXPECT_NEAR((first.corners[1].y + second.corners[0].y) / 2, 288, 0.5f);
  EXPECT_NEAR(first.corners[2].x - first.corners[1].x, 36, 0.5f) << "two glyphs of 18 pixels";
  EXPECT_NEAR(first.corners[0].y - first.corners[1].y, 36, 0.5f);
  EXPECT_NEAR(second.corners[0].y - first.corners[0].y, 45, 0.5f) << "one line skip lower";

  const int measured = measurer.widthCalls;
  BuildDrawList(t.world, &measurer, list);
  EXPECT_EQ(measurer.widthCalls, measured) << "unchanged text is not measured again";
  // The bone's point now marks the block's top-left corner instead of its middle, so the first
  // line's left edge moves from about 550 to 568.
  text.anchor = TextAnchor::UpperLeft;
  // The same list is passed again, and index 3 must show the new layout, so a build replaces the
  // old commands instead of appending to them.
  BuildDrawList(t.world, &measurer, list);
  EXPECT_NEAR(list.Commands()[3].corners[1].x, 568, 0.5f);
  EXPECT_NEAR(list.Commands()[3].corners[1].y, 288, 0.5f);

  for (const std::string& drawn : Describe(t.Build())) EXPECT_NE(drawn, "Text Label") << "no measurer, no text";
}

}  // namespace
}  // namespace engine
