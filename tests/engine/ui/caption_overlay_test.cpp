/*
 * Checks which words the caption overlay draws for playing sounds and where it puts them.
 * CaptionWorld holds two sources that stay silent until a test plays them; the test then steps the
 * world and looks at what is painted. Paint builds the world's draw list and appends the caption,
 * so the commands past the count taken while nothing played belong to the caption. Line breaks
 * follow from a measurer with plain arithmetic and need no real font.
 */
#include "engine/ui/caption_overlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/access_modes.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/text_measurer.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

/// Glyphs half as wide as the face is high.
class HalfWidthMeasurer : public TextMeasurer {
 public:
  FontMetrics Metrics(const FontFace& face) override {
    return {face.pixels * 8 / 10, face.pixels * 2 / 10, face.pixels, face.pixels * 5 / 4};
  }
  // Counts bytes, so the texts keep to ASCII. It multiplies before halving: 17 characters at 45
  // pixels give 765 / 2 = 382, where halving 45 first would give 374.
  int Width(const FontFace& face, std::string_view text) override { return static_cast<int>(text.size()) * face.pixels / 2; }
};

std::shared_ptr<const AudioClip> Clip(double seconds) {
  return std::make_shared<AudioClip>("sounds/words.wav", "words.wav", static_cast<std::int64_t>(seconds * 48000), 48000, 1);
}

/// A 1280 x 720 screen and two sources whose clips last one and three seconds.
struct CaptionWorld : testing::TestWorld {
  HalfWidthMeasurer measurer;
  DrawList list;
  AudioSource& instruction;
  AudioSource& feedback;

  CaptionWorld() : instruction(Source("Instruction", 3)), feedback(Source("Feedback", 1)) {
    world.SetScreen({1280, 720});
    AccessModes::Of(world).captions = true;
  }
  // With playOnStart off, a source is heard only after a test calls Play. The reference must not
  // be used once its object is destroyed.
  AudioSource& Source(const std::string& name, double seconds) {
    AudioSource& source = world.CreateObject(name).AddComponent<AudioSource>();
    source.playOnStart = false;
    source.clip = Clip(seconds);
    source.caption = name + " words";
    return source;
  }
  void Wait(double seconds) {
    // Adding 0.5 rounds to the nearest frame, at 60 to the second: 1.25 seconds are 75 steps.
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) world.Step();
  }
  /// The painters' list: the world, then the caption over it.
  const std::vector<DrawCommand>& Paint() {
    // The result refers into list, which the next Paint fills anew, so tests keep a size and not
    // the reference to compare two paints.
    BuildDrawList(world, &measurer, list);
    AddCaption(world, &measurer, list);
    return list.Commands();
  }
  /// The words drawn, one line of text after another.
  std::string Words() {
    std::string words;
    for (const DrawCommand& command : Paint()) {
      // The commands carry no spaces between words, so one is put in wherever two commands meet.
      if (command.kind == DrawKind::Text) words += (words.empty() ? "" : " ") + command.text;
    }
    return words;
  }
};

TEST(CaptionOverlay, ShowsTheWordsOfTheSoundPlayingNowAndNothingOnceItIsOver) {
  CaptionWorld t;
  t.world.Step();
  EXPECT_EQ(t.Words(), "");
  // Instruction plays from 0 to 3 seconds and feedback from 0.5 to 1.5. The looks at 1.75 and 3.25
  // seconds therefore find only the first playing, then neither.
  t.instruction.Play();
  EXPECT_EQ(t.Words(), "Instruction words");
  t.Wait(0.5);
  t.feedback.Play();
  EXPECT_EQ(t.Words(), "Feedback words") << "the sound started last";
  t.Wait(1.25);
  EXPECT_EQ(t.Words(), "Instruction words") << "the earlier one is still playing";
  t.Wait(1.5);
  EXPECT_EQ(t.Words(), "") << "both are over";

  t.instruction.Play();
  t.Wait(0.5);
  t.instruction.Stop();
  EXPECT_EQ(t.Words(), "") << "stopped";
  t.instruction.Play();
  t.instruction.Object().SetActive(false);
  EXPECT_EQ(t.Words(), "") << "its object went away";
  t.instruction.Object().SetActive(true);
  t.instruction.Play();
  t.world.Destroy(t.instruction.Object());
  t.world.Step();
  EXPECT_EQ(t.Words(), "") << "destroyed";
}

TEST(CaptionOverlay, NothingIsDrawnWithoutTheModeOrWithoutWords) {
  CaptionWorld t;
  t.world.Step();
  const std::size_t plain = t.Paint().size();
  AccessModes::Of(t.world).captions = false;
  t.instruction.Play();
  EXPECT_EQ(t.Paint().size(), plain);
  AccessModes::Of(t.world).captions = true;
  t.instruction.caption.clear();
  t.instruction.Play();
  EXPECT_EQ(t.Paint().size(), plain);
  // Feedback still has its words, but without a clip there is no sound to caption. The instruction
  // plays on with an empty caption and adds nothing.
  t.feedback.clip = nullptr;
  t.feedback.Play();
  EXPECT_EQ(t.Paint().size(), plain);
}

TEST(CaptionOverlay, LongWordsWrapInADarkBoxAtTheBottomOfTheGameArea) {
  CaptionWorld t;
  // A 4:3 letterbox: the camera draws into the middle 960 x 720 of the screen.
  SceneObject& camera = t.world.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.AddComponent<Camera>().rect = {0.125f, 0, 0.75f, 1};
  t.instruction.caption = "Put the grapes and one apple in the left basket, and the bananas in the right basket.";
  t.world.Step();
  // Counted before the sound starts, so commands[plain] is the first command the caption adds.
  const std::size_t plain = t.Paint().size();
  t.instruction.Play();
  const std::vector<DrawCommand>& commands = t.Paint();
  ASSERT_GT(commands.size(), plain + 2);
  const DrawCommand& box = commands[plain];
  EXPECT_EQ(box.kind, DrawKind::Quad);
  EXPECT_FALSE(box.texture);
  EXPECT_LT(box.colors[0].r + box.colors[0].g + box.colors[0].b, 0.1f);
  EXPECT_GT(box.colors[0].a, 0.6f);
  // The viewport runs from 0.125 x 1280 = 160 to 160 + 960 = 1120. Draw bounds count y downwards,
  // so y + height is the lower edge.
  EXPECT_GE(box.bounds.x, 160);
  EXPECT_LE(box.bounds.x + box.bounds.width, 1120) << "inside the viewport";
  EXPECT_LE(box.bounds.y + box.bounds.height, 720);
  EXPECT_GT(box.bounds.y + box.bounds.height, 680) << "at its bottom";
  std::vector<int> lineTops;
  std::string words;
  for (std::size_t i = plain + 1; i < commands.size(); ++i) {
    const DrawCommand& text = commands[i];
    ASSERT_EQ(text.kind, DrawKind::Text);
    EXPECT_EQ(text.colors[0], (Color{1, 1, 1, 1}));
    EXPECT_EQ(text.face.pixels, 45) << "a sixteenth of the height";
    EXPECT_GE(text.bounds.x, box.bounds.x);
    EXPECT_LE(text.bounds.x + text.bounds.width, box.bounds.x + box.bounds.width);
    EXPECT_GE(text.bounds.y, box.bounds.y);
    // Pieces on one line share their top, so only a change of y counts as a new line.
    if (lineTops.empty() || text.bounds.y != lineTops.back()) lineTops.push_back(text.bounds.y);
    words += text.text;
  }
  EXPECT_EQ(lineTops.size(), 3u) << "wrapped to the box";
  EXPECT_EQ(words, "Putthegrapesandoneappleintheleftbasket,andthebananasintherightbasket.");

  // A word of 2000 letters is 45000 pixels wide with no space to break at, and the limits on lines
  // and box height must hold even then.
  t.instruction.caption = std::string(2000, 'a') + " end";
  t.instruction.Play();
  const std::vector<DrawCommand>& longest = t.Paint();
  EXPECT_LE(longest.size(), plain + 1 + 4 * 20) << "four lines at most";
  EXPECT_GE(longest[plain].bounds.y, 360) << "the box keeps to the bottom of the game";
}

}  // namespace
}  // namespace engine
