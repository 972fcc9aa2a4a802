/*
 * Tests the draw list built from a world with canvases: what gets a command, in which order, and
 * with which bounds, clip and colours. The shared fixture has a camera for which one world unit is
 * one screen pixel, so positions can be written as pixel numbers, and a measurer with simple
 * letter widths, so text geometry can be worked out by hand and measuring calls counted. A test
 * changes the scene, builds a fresh list and finds commands by their source object's name or their
 * kind. Canvas positions run upwards, the commands' coordinates downwards.
 */
#include "engine/ui/canvas_drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/collider_picker.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_measurer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

/// Letters half the font's pixels wide; counts what it is asked.
class CountingMeasurer : public TextMeasurer {
 public:
  int widthCalls = 0;
  std::size_t bytesMeasured = 0;

  FontMetrics Metrics(const FontFace& face) override {
    // Whole-number arithmetic, exact for sizes that are multiples of 5: 20 pixels give an ascent
    // of 16, a descent of 4 and a line skip of 24; 60 pixels give 48, 12 and 72.
    const int ascent = face.pixels * 8 / 10, descent = face.pixels * 2 / 10;
    return {ascent, descent, ascent + descent, face.pixels * 12 / 10};
  }
  int Width(const FontFace& face, std::string_view text) override {
    ++widthCalls;
    bytesMeasured += text.size();
    return static_cast<int>(text.size()) * face.pixels / 2;
  }
};

/// The objects the commands of a list were made for, in order, each once in a row.
std::vector<std::string> Sources(const DrawList& list) {
  std::vector<std::string> out;
  for (const DrawCommand& command : list.Commands()) {
    const std::string name = command.source ? command.source->name : "-";
    // Only neighbours are merged: an object drawn at two separate places in the order is listed
    // twice.
    if (out.empty() || out.back() != name) out.push_back(name);
  }
  return out;
}

// Gives the first command made for an object of that name, or null. The pointer leads into the
// list, so the list must outlive it; with a temporary list it may be read only within the same
// expression.
const DrawCommand* CommandOf(const DrawList& list, const std::string& name) {
  for (const DrawCommand& command : list.Commands()) {
    if (command.source && command.source->name == name) return &command;
  }
  return nullptr;
}

/// The UI world with a main camera that sees world points as screen pixels, as an overlay canvas
/// places them.
struct DrawUiWorld : testing::UiWorld {
  Camera& camera = MakeCamera();
  CountingMeasurer measurer;

  Camera& MakeCamera() {
    SceneObject& object = world.CreateObject("Main Camera");
    object.tag = "MainCamera";
    object.transform.SetPosition({640, 360, -10});
    Camera& made = object.AddComponent<Camera>();
    // Half the height of the view: 720 units over the screen's 720 pixels make one unit a pixel,
    // and the position above puts (640, 360) at the centre.
    made.orthographicSize = 360;
    return made;
  }
  // Builds without stepping the world. The measurer outlives the lists, so its counts add up over
  // several builds.
  DrawList Build() {
    DrawList list;
    BuildDrawList(world, &measurer, list);
    return list;
  }
};

TEST(CanvasDrawing, CanvasesDrawOverTheWorldByTheirPlacement) {
  DrawUiWorld t;
  SpriteRenderer& sprite = t.world.CreateObject("Sprite").AddComponent<SpriteRenderer>();
  sprite.sprite = testing::TestSprite("Apple");
  sprite.Object().transform.SetPosition({640, 360, 0});
  sprite.sortingOrder = 10;
  t.ImageElement("OverlayImage", t.CanvasObject(), {0, 0}, {100, 100});

  SceneObject& cameraCanvasObject = t.world.CreateObject("CameraCanvas");
  cameraCanvasObject.AddComponent<RectTransform>();
  Canvas& cameraCanvas = cameraCanvasObject.AddComponent<Canvas>();
  cameraCanvas.renderMode = CanvasRenderMode::ScreenSpaceCamera;
  cameraCanvas.worldCamera = Ref<Camera>(t.camera);
  t.ImageElement("CameraImage", cameraCanvasObject, {0, 0}, {100, 100});
  t.world.Step();

  struct Row {
    const char* name;
    int cameraCanvasOrder;
    std::vector<std::string> sources;
  };
  const Row rows[] = {
      {"a camera's canvas below a sprite of a higher order", 0,
       {"-", "Main Camera", "CameraImage", "Sprite", "OverlayImage"}},
      {"a camera's canvas above a sprite of a lower order", 20,
       {"-", "Main Camera", "Sprite", "CameraImage", "OverlayImage"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Takes effect in the next list without a step. Against the sprite's order of 10, 0 puts the
    // camera's canvas below and 20 above, while the overlay canvas comes last both times.
    cameraCanvas.sortingOrder = row.cameraCanvasOrder;
    EXPECT_EQ(Sources(t.Build()), row.sources);
  }
  t.canvas->SetEnabled(false);
  EXPECT_FALSE(CommandOf(t.Build(), "OverlayImage")) << "a disabled canvas draws nothing";
}

TEST(CanvasDrawing, HiddenElementsAreLeftOut) {
  struct Row {
    const char* name;
    std::function<void(DrawUiWorld&, Image&)> hide;
  };
  const Row rows[] = {
      {"image disabled", [](DrawUiWorld&, Image& image) { image.SetEnabled(false); }},
      {"object inactive", [](DrawUiWorld&, Image& image) { image.Object().SetActive(false); }},
      {"below a disabled nested canvas",
       [](DrawUiWorld&, Image& image) { image.Object().Parent()->AddComponent<Canvas>().SetEnabled(false); }},
      {"below a canvas group of alpha 0",
       [](DrawUiWorld&, Image& image) { image.Object().Parent()->AddComponent<CanvasGroup>().alpha = 0; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DrawUiWorld t;
    SceneObject& panel = t.Element("Panel", t.CanvasObject(), {0, 0}, {200, 200});
    Image& image = t.ImageElement("Image", panel, {0, 0}, {50, 50});
    ASSERT_TRUE(CommandOf(t.Build(), "Image"));
    // No step follows, so the hiding must already count in the very next list.
    row.hide(t, image);
    EXPECT_FALSE(CommandOf(t.Build(), "Image"));
  }
}

TEST(CanvasDrawing, AMaskHidesScrolledOutItemsFromDrawingAndFromThePointer) {
  DrawUiWorld t;
  // 200 × 200 about the screen's centre: x from 540 to 740, y from 260 to 460. Inside lies within
  // it, Across is centred on its edge at 740, and Outside, centred at 940, is beyond it. The items
  // are grandchildren, so a mask has to reach them through the plain Content object.
  Image& viewport = t.ImageElement("Viewport", t.CanvasObject(), {0, 0}, {200, 200});
  SceneObject& content = t.Element("Content", viewport.Object(), {0, 0}, {200, 200});
  Image& inside = t.ImageElement("Inside", content, {0, 0}, {50, 50});
  t.ImageElement("Across", content, {100, 0}, {50, 50});
  Image& outside = t.ImageElement("Outside", content, {300, 0}, {50, 50});
  t.Probe(inside.Object(), UiEvent::Down);
  t.Probe(outside.Object(), UiEvent::Down);
  // Lets the same point be checked against collider picking too; the fixture's camera shows this
  // collider at screen pixel (940, 360).
  outside.Object().AddComponent<BoxCollider2D>().SetSize({50, 50});
  t.world.Step();

  struct Row {
    const char* name;
    bool rectMask;
    bool showGraphic;
  };
  const Row rows[] = {{"rect mask", true, true}, {"mask showing its graphic", false, true}, {"mask alone", false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Component* mask = nullptr;
    if (row.rectMask) {
      mask = &viewport.Object().AddComponent<RectMask2D>();
    } else {
      Mask& added = viewport.Object().AddComponent<Mask>();
      added.showMaskGraphic = row.showGraphic;
      mask = &added;
    }
    const DrawList list = t.Build();
    const RenderBox maskBox{540, 260, 200, 200};
    EXPECT_EQ(CommandOf(list, "Viewport") != nullptr, row.showGraphic);
    ASSERT_TRUE(CommandOf(list, "Inside"));
    EXPECT_EQ(CommandOf(list, "Inside")->clip, maskBox);
    ASSERT_TRUE(CommandOf(list, "Across"));
    // Across would run from 715 to 765; cut at 740, 25 of its 50 pixels remain.
    EXPECT_EQ(CommandOf(list, "Across")->bounds, (RenderBox{715, 335, 25, 50})) << "cut at the mask's edge";
    EXPECT_FALSE(CommandOf(list, "Outside"));

    t.journal.clear();
    t.Tap({640, 360});
    t.Tap({940, 360});
    EXPECT_EQ(t.journal, std::vector<std::string>{"Inside.Down"}) << "the scrolled-out item is not hit";
    EXPECT_FALSE(ColliderPicker::TopmostAt(t.world, {940, 360})) << "nor is its collider";

    mask->SetEnabled(false);
    EXPECT_TRUE(CommandOf(t.Build(), "Outside")) << "without the mask it is drawn";
    EXPECT_TRUE(ColliderPicker::TopmostAt(t.world, {940, 360}));
    // The rows share one world, so each takes its mask away before the next adds its own.
    t.world.Destroy(*mask);
    t.world.Step();
  }
}

TEST(CanvasDrawing, ParticlesInsideACanvasAreDrawnInItsOrderInWorldUnits) {
  DrawUiWorld t;
  t.ImageElement("Bar", t.CanvasObject(), {0, 0}, {400, 40});
  SceneObject& sparkles = t.Element("Sparkles", t.CanvasObject(), {0, 0}, {10, 10});
  t.CanvasObject().transform.SetLocalScale({2, 2, 1});  // does not scale the particles
  ParticleSystem& particles = sparkles.AddComponent<ParticleSystem>();
  particles.startSize = 8;
  particles.startSpeed = 0;
  t.ImageElement("Front", t.CanvasObject(), {0, 0}, {20, 20});
  particles.Emit(3);

  const DrawList list = t.Build();
  EXPECT_EQ(Sources(list), (std::vector<std::string>{"-", "Main Camera", "Bar", "Sparkles", "Front"}))
      << "drawn once, by the canvas, between its neighbours";
  int count = 0;
  for (const DrawCommand& command : list.Commands()) {
    if (command.source && command.source->name == "Sparkles") {
      ++count;
      // A still particle of size 8 stays at the centre, so its box starts at 640 - 4 = 636 and 360
      // - 4 = 356. Scaled by the canvas it would be 16 wide.
      EXPECT_EQ(command.bounds, (RenderBox{636, 356, 8, 8}));
    }
  }
  // Sources merges the three commands into one entry, so it takes this count to show that no
  // particle is drawn twice.
  EXPECT_EQ(count, 3);
}

// A counter's white outline: the label four times in the outline's colour, moved diagonally by
// its distance, then the label itself; the outline's alpha follows the label's.
TEST(CanvasDrawing, AnOutlineDrawsItsGraphicFourTimesBehindItMovedDiagonally) {
  DrawUiWorld t;
  SceneObject& element = t.Element("Count", t.CanvasObject(), {0, 0}, {200, 100});
  Text& label = element.AddComponent<Text>();
  label.fontSize = 40;
  label.text = "7";
  label.color = {0, 0, 0.5f, 0.5f};
  Outline& outline = element.AddComponent<Outline>();
  outline.effectColor = {1, 1, 1, 1};
  outline.effectDistance = {4, 4};
  // These point into list, which therefore has to stay alive as a named local until the last check
  // on them.
  std::vector<const DrawCommand*> pieces;
  const DrawList list = t.Build();
  for (const DrawCommand& command : list.Commands()) {
    if (command.kind == DrawKind::Text) pieces.push_back(&command);
  }
  ASSERT_EQ(pieces.size(), 5u);
  const Vec2 at = pieces[4]->corners[0];
  // A distance of 4 upwards becomes -4 here, so the copies go right and up, right and down, left
  // and up, left and down.
  const Vec2 offsets[4] = {{4, -4}, {4, 4}, {-4, -4}, {-4, 4}};  // render pixels run downwards
  for (int i = 0; i < 4; ++i) {
    const DrawCommand& copy = *pieces[static_cast<std::size_t>(i)];
    EXPECT_FLOAT_EQ(copy.corners[0].x - at.x, offsets[i].x);
    EXPECT_FLOAT_EQ(copy.corners[0].y - at.y, offsets[i].y);
    EXPECT_EQ(copy.colors[0], (Color{1, 1, 1, 0.5f})) << "the outline's colour at the label's alpha";
  }
  EXPECT_EQ(pieces[4]->colors[0], label.color);

  outline.SetEnabled(false);
  int texts = 0;
  const DrawList plain = t.Build();
  for (const DrawCommand& command : plain.Commands()) texts += command.kind == DrawKind::Text ? 1 : 0;
  EXPECT_EQ(texts, 1) << "a disabled outline draws nothing";
}

TEST(CanvasDrawing, MixedFontSizesInALabelShareOneBaseline) {
  DrawUiWorld t;
  Text& label = t.Element("Label", t.CanvasObject(), {0, 0}, {1000, 200}).AddComponent<Text>();
  label.fontSize = 20;
  label.text = "small <size=60>BIG</size> <size=10>tiny</size>\nnext";
  const DrawList list = t.Build();
  std::vector<const DrawCommand*> pieces;
  for (const DrawCommand& command : list.Commands()) {
    if (command.kind == DrawKind::Text) pieces.push_back(&command);
  }
  // One piece for each of the three sized runs and one for the second line; the lone space between
  // the sized words adds none.
  ASSERT_EQ(pieces.size(), 4u);
  // corners[0] is at the picture's bottom, one descent below the baseline, so BIG reaches 8 pixels
  // lower than small: 12 against 4.
  const float descents[3] = {4, 12, 2};  // a fifth of each size
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(pieces[static_cast<std::size_t>(i)]->text);
    EXPECT_EQ(pieces[static_cast<std::size_t>(i)]->face.pixels, i == 0 ? 20 : i == 1 ? 60 : 10);
    EXPECT_FLOAT_EQ(pieces[static_cast<std::size_t>(i)]->corners[0].y - descents[i], pieces[0]->corners[0].y - 4)
        << "the baseline";
  }
  // The first line is as high as the big face's line skip (72), its baseline 12 above its bottom
  // (the big descent), so the big picture starts 12 below the line's top; the next line's picture
  // (20 high) starts 4 below its top (24 line skip).
  EXPECT_FLOAT_EQ(pieces[3]->corners[1].y - pieces[1]->corners[1].y, 72 + 4 - 12);
}

TEST(CanvasDrawing, ALabelIsMeasuredOncePerChangeAndDrawsABoundedLength) {
  DrawUiWorld t;
  Text& label = t.Element("Label", t.CanvasObject(), {0, 0}, {400, 100}).AddComponent<Text>();
  // With no place to break the line, measuring must still stay within the limit for drawn bytes
  // rather than grow with the text.
  label.text = std::string(1 << 20, 'w');  // one word of 1 MiB
  t.Build();
  const int firstCalls = t.measurer.widthCalls;
  EXPECT_GT(firstCalls, 0);
  EXPECT_LE(t.measurer.bytesMeasured, TextLayout::kMostDrawnBytes);
  const DrawList again = t.Build();
  EXPECT_EQ(t.measurer.widthCalls, firstCalls) << "an unchanged label is not measured again";
  std::size_t drawn = 0;
  for (const DrawCommand& command : again.Commands()) {
    drawn += command.kind == DrawKind::Text ? command.text.size() : 0;
    EXPECT_LE(command.text.size(), TextLayout::kMostPieceBytes);
  }
  EXPECT_LE(drawn, TextLayout::kMostDrawnBytes);

  struct Row {
    const char* name;
    std::function<void()> change;
  };
  // The rows change the same label one after another. The new text comes first, so the later rows
  // measure a short label and not the long word.
  const Row rows[] = {
      {"text", [&] { label.text = "two words"; }},
      {"font size", [&] { label.fontSize = 30; }},
      {"width", [&] {
         RectTransform& rect = *label.Object().GetComponent<RectTransform>();
         rect.SetSizeDelta({300, rect.SizeDelta().y});
       }},
      {"rich text", [&] { label.richText = false; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int before = t.measurer.widthCalls;
    row.change();
    t.Build();
    EXPECT_GT(t.measurer.widthCalls, before);
    // A change costs measuring once; the build after that must reuse the result.
    const int after = t.measurer.widthCalls;
    t.Build();
    EXPECT_EQ(t.measurer.widthCalls, after);
  }
  label.color = {1, 0, 0, 1};
  const int before = t.measurer.widthCalls;
  EXPECT_EQ(CommandOf(t.Build(), "Label")->colors[0], label.color) << "a colour change needs no measuring";
  EXPECT_EQ(t.measurer.widthCalls, before);
}

TEST(CanvasDrawing, AnOutlineDrawsItsLabelFourTimesBehindItShiftedDiagonally) {
  DrawUiWorld t;
  Text& label = t.Element("Label", t.CanvasObject(), {0, 0}, {400, 100}).AddComponent<Text>();
  label.text = "12";
  label.color = {0.2f, 0.1f, 0, 0.5f};
  Outline& outline = label.Object().AddComponent<Outline>();
  outline.effectColor = {1, 1, 1, 1};
  outline.effectDistance = {4, 4};

  // Returns copies of the commands, which stay valid after the list of each build is gone.
  const auto texts = [&t] {
    std::vector<DrawCommand> out;
    const DrawList list = t.Build();
    for (const DrawCommand& command : list.Commands()) {
      if (command.kind == DrawKind::Text) out.push_back(command);
    }
    return out;
  };
  std::vector<DrawCommand> drawn = texts();
  ASSERT_EQ(drawn.size(), 5u);
  const DrawCommand& own = drawn[4];
  EXPECT_EQ(own.colors[0], label.color) << "the label itself comes last, over its outline";
  const Vec2 shifts[4] = {{4, -4}, {4, 4}, {-4, -4}, {-4, 4}};  // render y runs down
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const DrawCommand& copy = drawn[static_cast<std::size_t>(i)];
    EXPECT_EQ(copy.text, "12");
    EXPECT_EQ(copy.colors[0], (Color{1, 1, 1, 0.5f})) << "white, at the label's alpha";
    EXPECT_FLOAT_EQ(copy.corners[0].x - own.corners[0].x, shifts[i].x);
    EXPECT_FLOAT_EQ(copy.corners[0].y - own.corners[0].y, shifts[i].y);
  }
  outline.useGraphicAlpha = false;
  // The effect's alpha of 1 now counts alone instead of being lowered by the label's 0.5.
  EXPECT_EQ(texts()[0].colors[0], (Color{1, 1, 1, 1}));
  outline.SetEnabled(false);
  EXPECT_EQ(texts().size(), 1u) << "a disabled outline draws nothing";
}

}  // namespace
}  // namespace engine
