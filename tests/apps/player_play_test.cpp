// Runs `player play` on SDL's dummy video driver: a screenshot of a small scene checked pixel by
// pixel, and a recorded window session replayed headless by `player run --script`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/content/texture.h"
#include "tests/apps/player_process.h"

namespace {

const fs::path kFixtures = kSource / "tests" / "apps" / "fixtures";

class PlayerPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window opens without a display, as in CI, whatever the machine running the tests has.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

// A catalog in `root` whose one entry point is the folder bundle `bundle`, copied there.
fs::path WriteFolderCatalog(const fs::path& root, const fs::path& bundle) {
  fs::create_directories(root);
  fs::copy(bundle, root / "lesson", fs::copy_options::recursive);
  return WriteCatalogOfLesson(root);
}

struct Rgb {
  int r, g, b;
  friend bool operator==(Rgb, Rgb) = default;
};

// Rows from the top, as the window shows them.
Rgb PixelAt(const engine::Texture& png, int x, int y) {
  const auto& pixels = png.Pixels();
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(png.Width()) + static_cast<std::size_t>(x)) * 4;
  return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

TEST_F(PlayerPlay, TheScreenshotShowsCamerasSpritesAndUiWhereTheSceneSaysSo) {
  const fs::path catalog = WriteFolderCatalog(TestFolder() / "site", kFixtures / "window_scene");
  const fs::path shot = TestFolder() / "shot.png";
  const PlayerRun run = Player("play '" + catalog.string() + "' --width 640 --height 360 --screenshot '" + shot.string() +
                               "' --after 0.1 --data '" + (TestFolder() / "data").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string error;
  const auto png = engine::Texture::Open("shot.png", shot, error);
  ASSERT_TRUE(png) << error;
  ASSERT_EQ(png->Width(), 640);
  ASSERT_EQ(png->Height(), 360);

  // The main camera's viewport is x 80..560 (rect x 0.125, width 0.75), 36 pixels a unit.
  struct Row {
    const char* what;
    int x, y;
    Rgb expected;
  };
  const Row rows[] = {
      {"letterbox bar outside every camera", 20, 180, {0, 0, 0}},
      {"the camera's background colour", 320, 60, {0, 0, 255}},
      {"flipped sprite: its right half (green) on the left", 176, 180, {0, 255, 0}},
      {"flipped sprite: its left half (red) on the right", 248, 180, {255, 0, 0}},
      {"a sprite's own rect of the texture, tinted yellow", 428, 180, {255, 255, 0}},
      {"an overlay image over the bar, bottom-right corner", 590, 335, {0, 255, 0}},
      {"a line half a unit wide at y = -3", 320, 288, {255, 0, 255}},
      // The pixels R R G G sliced with borders of one pixel left and two right, 25 units a pixel:
      // the middle (the second R) fills 45..570, where a stretched whole image turns green at 320.
      {"sliced strip: its left border", 30, 10, {255, 0, 0}},
      {"sliced strip: the stretched middle", 400, 10, {255, 0, 0}},
      {"sliced strip: its right border", 600, 10, {0, 255, 0}},
      {"beside the line", 320, 300, {0, 0, 255}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Rgb seen = PixelAt(*png, row.x, row.y);
    EXPECT_EQ(seen, row.expected) << seen.r << "," << seen.g << "," << seen.b;
  }
  // The label "<color=#FF0000>II</color>" in the bottom-left 80 x 60: red letters, no tags drawn
  // in white, set in the lower left corner of its rectangle (centred they would start near x 30).
  int red = 0, other = 0, left = 80, lowest = 0;
  for (int y = 300; y < 360; ++y) {
    for (int x = 0; x < 80; ++x) {
      const Rgb seen = PixelAt(*png, x, y);
      if (seen == Rgb{255, 0, 0}) {
        ++red;
        left = std::min(left, x);
        lowest = std::max(lowest, y);
      }
      if (seen.g > 0 || seen.b > 0) ++other;
    }
  }
  EXPECT_GT(red, 40);
  EXPECT_EQ(other, 0);
  EXPECT_LT(left, 12);
  EXPECT_GT(lowest, 340);
}

std::vector<std::string> WithoutLoadTimes(const std::string& out) {
  std::vector<std::string> lines;
  for (const std::string& line : Lines(out)) {
    if (Call(line) != "onPreloadGame") lines.push_back(line);  // its arguments are measured times
  }
  return lines;
}

const fs::path kSample = kSource / "examples" / "bucket";

bool Dark(Rgb c) { return c.r < 80 && c.g < 100 && c.b > c.r; }  // the host buttons' navy over the sky
bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool AppleRed(Rgb c) { return c.r > 150 && c.g < 100 && c.b < 100; }

// White pixels in a rectangle of the screenshot (text drawn there).
int WhiteIn(const engine::Texture& png, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += White(PixelAt(png, x, y)) ? 1 : 0;
  }
  return count;
}

TEST_F(PlayerPlay, TheSampleOnA4By3ScreenIsLetterboxedWithItsPicturesHostButtonsAndLabels) {
  const fs::path shot = TestFolder() / "sample.png";
  const PlayerRun run = Player("play '" + (kSample / "catalog.json").string() + "' --width 1024 --height 768 --screenshot '" +
                               shot.string() + "' --after 1 --data '" + (TestFolder() / "data").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string error;
  const auto png = engine::Texture::Open("sample.png", shot, error);
  ASSERT_TRUE(png) << error;
  // The 16:9 game is 1024 x 576 in the middle, 57.6 pixels a world unit; bars of 96 above and below.
  EXPECT_EQ(PixelAt(*png, 900, 40), (Rgb{0, 0, 0})) << "top bar";
  EXPECT_EQ(PixelAt(*png, 900, 740), (Rgb{0, 0, 0})) << "bottom bar";
  EXPECT_EQ(PixelAt(*png, 109, 643), (Rgb{110, 190, 90})) << "the background's grass at (-7, -4.5)";
  EXPECT_TRUE(AppleRed(PixelAt(*png, 138, 234))) << "the first apple at (-6.5, 2.6)";
  EXPECT_TRUE(Dark(PixelAt(*png, 18, 114))) << "the back button, top left of the game";
  EXPECT_TRUE(Dark(PixelAt(*png, 1005, 114))) << "the report button, top right of the game";
  EXPECT_GT(WhiteIn(*png, 20, 112, 60, 158), 20) << "the back button's arrow";
  // The game's own counters, countdown and the progression bar stay inside the game's area.
  EXPECT_GT(WhiteIn(*png, 443, 109, 581, 157), 30) << "the countdown's label";
  int outside = 0;
  for (int y = 0; y < 768; y += 2) {
    if (y >= 96 && y < 672) continue;
    for (int x = 0; x < 1024; x += 2) outside += PixelAt(*png, x, y) == Rgb{0, 0, 0} ? 0 : 1;
  }
  EXPECT_EQ(outside, 0) << "nothing drawn on the bars";
}

// Each fruit of the first stage jumps onto its basket in one frame and is let go at once: the
// stage is still won, so no fruit was lost on the way.
TEST_F(PlayerPlay, FruitFlickedOntoItsBasketInOneFrameIsPlaced) {
  // 1280 x 720 window, 72 pixels a world unit: fruit on the row y 173, the openings at y 533.
  struct Flick {
    int fromX, toX;
  };
  const Flick flicks[] = {{172, 388}, {460, 388}, {316, 892}, {604, 892}};  // Apple1, Apple2, Banana1, Banana2
  std::string input = "[";
  int frame = 30;
  for (const Flick& flick : flicks) {
    input += "{\"frame\": " + std::to_string(frame) + ", \"mouseDown\": [" + std::to_string(flick.fromX) + ", 173]},";
    input += "{\"frame\": " + std::to_string(frame + 1) + ", \"mouseMove\": [" + std::to_string(flick.toX) + ", 533]},";
    input += "{\"frame\": " + std::to_string(frame + 2) + ", \"mouseUp\": [" + std::to_string(flick.toX) + ", 533]},";
    frame += 20;
  }
  input += "{\"frame\": " + std::to_string(frame + 30) + ", \"close\": true}]";
  const fs::path file = TestFolder() / "flicks.json";
  Write(file, input);
  const PlayerRun run = Player("play '" + (kSample / "catalog.json").string() + "' --input '" + file.string() +
                               "' --data '" + (TestFolder() / "data").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("Stage1Completed"), std::string::npos) << run.err;
}

TEST_F(PlayerPlay, TheStagesInstructionIsHeardThroughTheMixer) {
  // SDL's disk audio driver writes what the mixer plays to a file instead of a sound card.
  const fs::path sound = TestFolder() / "sound.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
  const PlayerRun run = Player("play '" + (kSample / "catalog.json").string() + "' --screenshot '" +
                               (TestFolder() / "shot.png").string() + "' --after 1.5 --data '" +
                               (TestFolder() / "data").string() + "'");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string samples = ReadText(sound);
  ASSERT_GT(samples.size(), 10000u) << run.err;
  const auto loud = std::count_if(samples.begin(), samples.end(), [](char byte) { return byte != 0; });
  EXPECT_GT(loud, static_cast<std::ptrdiff_t>(samples.size() / 10)) << "the first stage's spoken instruction";
}

// Under a real X server: xdotool drags the first apple into its basket with the mouse and presses
// the host's back button; the window's recording then replays headless to the same host calls.
TEST(PlayerWindow, UnderXvfbAMouseDragPlacesAnItemAndTheRecordingReplays) {
  if (std::system("command -v xvfb-run >/dev/null && command -v xdotool >/dev/null") != 0) {
    GTEST_SKIP() << "needs xvfb-run and xdotool (CI installs them)";
  }
  const fs::path folder = TestFolder();
  const fs::path shot = folder / "drag.png", recording = folder / "recorded.json";
  // X11, D-Bus and the GL drivers they load keep memory until exit; the same window code is leak
  // checked on the dummy driver above, so leaks are not looked for in this one process.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string command =
      "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' '" +
      (kSource / "tests" / "apps" / "window" / "xvfb_drag.sh").string() + "' '" + PLAYER_BINARY + "' '" +
      (kSample / "catalog.json").string() + "' '" + (folder / "data").string() + "' '" + recording.string() + "' '" +
      shot.string() + "' '" + (folder / "out").string() + "' '" + (folder / "err").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(folder / "err");
  const std::vector<std::string> played = WithoutLoadTimes(ReadText(folder / "out"));
  ASSERT_EQ(played, (std::vector<std::string>{R"({"call":"onPlayerInitialized","args":[]})",
                                              R"({"call":"BackButtonClick","args":[]})",
                                              R"({"call":"SetGameScore","args":["{\"score\":0}"]})",
                                              R"({"call":"SetGBPScore","args":[-1]})"}))
      << ReadText(folder / "err");
  std::string error;
  const auto png = engine::Texture::Open("drag.png", shot, error);
  ASSERT_TRUE(png) << error;
  EXPECT_FALSE(AppleRed(PixelAt(*png, 172, 173))) << "the dragged apple is in its basket";
  EXPECT_TRUE(AppleRed(PixelAt(*png, 460, 173))) << "the other apple stays";

  const PlayerRun replay = Player("run '" + (kSample / "catalog.json").string() + "' --host android --script '" +
                                  recording.string() + "' --data '" + (folder / "replay").string() + "'");
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(WithoutLoadTimes(replay.out), played);
}

TEST_F(PlayerPlay, ARecordedWindowSessionReplaysHeadlessToTheSameHostTraffic) {
  const fs::path catalog = WriteCatalog(TestFolder() / "site", ReadText(kFixtures / "button_quiz" / "scene.json"));
  const std::string data = " --data '" + (TestFolder() / "data").string() + "'";
  // Clicks in window points: Right at (240, 360), Wrong at (1040, 360) on the 1280 x 720 window.
  const fs::path input = TestFolder() / "input.json";
  Write(input, R"([
    {"frame": 3, "mouseMove": [240, 360]}, {"frame": 5, "mouseDown": [240, 360]}, {"frame": 7, "mouseUp": [240, 360]},
    {"frame": 50, "mouseMove": [1040, 360]}, {"frame": 51, "mouseDown": [1040, 360]}, {"frame": 53, "mouseUp": [1040, 360]},
    {"frame": 60, "mouseDown": [240, 360]}, {"frame": 62, "mouseUp": [240, 360]},
    {"frame": 110, "mouseDown": [240, 360]}, {"frame": 112, "mouseUp": [240, 360]},
    {"frame": 400, "close": true}])");
  const fs::path recording = TestFolder() / "recorded.json";
  const PlayerRun window = Player("play '" + catalog.string() + "' --host android --input '" + input.string() +
                                  "' --record '" + recording.string() + "'" + data);
  ASSERT_EQ(window.exitCode, 0) << window.err;
  const std::vector<std::string> played = WithoutLoadTimes(window.out);
  ASSERT_EQ(played.size(), 4u) << window.out << window.err;
  EXPECT_EQ(played[2],
            R"({"call":"GetGameAssestment","args":["{\"templateType\":\"button_quiz_test\",\"stageCount\":3,)"
            R"(\"gameResults\":[{\"stageNum\":1,\"isUnderstand\":true},{\"stageNum\":2,\"isUnderstand\":false},)"
            R"({\"stageNum\":3,\"isUnderstand\":true}]}"]})");

  const PlayerRun replay = Player("run '" + catalog.string() + "' --host android --script '" + recording.string() + "'" + data);
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(WithoutLoadTimes(replay.out), played) << replay.out;
}

TEST_F(PlayerPlay, KeysAndSwitchPressesAreRecordedAndReplayToTheSameHostTraffic) {
  const fs::path catalog = WriteCatalog(TestFolder() / "site", ReadText(kFixtures / "button_quiz" / "scene.json"));
  struct Row {
    const char* name;
    const char* extras;
    const char* input;
    bool secondUnderstood;  // the first and the last stage are won at once
    const char* recorded;    // an event the recording must hold
    const char* notRecorded;
  };
  // The focus order of a stage: Right, Wrong, then the host buttons.
  const Row rows[] = {
      {"keyboard", "--extra accessModes=keyboard",
       R"([{"frame": 3, "key": "Tab"}, {"frame": 5, "key": "Enter"},
           {"frame": 50, "key": "Tab"}, {"frame": 52, "key": "Down"}, {"frame": 54, "key": "Space"},
           {"frame": 60, "key": "ShiftTab"}, {"frame": 62, "key": "Enter"},
           {"frame": 110, "key": "Tab"}, {"frame": 112, "key": "Enter"}, {"frame": 400, "close": true}])",
       false, R"("key":"ShiftTab")", "mouseDown"},
      // Each stage's first object has the focus for ten seconds; every click is on Wrong, yet
      // only the switch's tap on Right reaches the game.
      {"switch", "--extra accessModes=switch --extra scanSeconds=10",
       R"([{"frame": 3, "mouseMove": [1040, 360]}, {"frame": 5, "mouseDown": [1040, 360]}, {"frame": 7, "mouseUp": [1040, 360]},
           {"frame": 50, "mouseDown": [1040, 360]}, {"frame": 52, "mouseUp": [1040, 360]},
           {"frame": 100, "fingerDown": {"finger": 0, "at": [1040, 360]}}, {"frame": 102, "fingerUp": {"finger": 0, "at": [1040, 360]}},
           {"frame": 400, "close": true}])",
       true, R"("switch":true)", "mouse"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string data = " --data '" + (TestFolder() / row.name).string() + "'";
    const fs::path input = TestFolder() / (std::string(row.name) + ".input.json");
    const fs::path recording = TestFolder() / (std::string(row.name) + ".recorded.json");
    Write(input, row.input);
    const PlayerRun window = Player("play '" + catalog.string() + "' --host android " + row.extras + " --input '" +
                                    input.string() + "' --record '" + recording.string() + "'" + data);
    ASSERT_EQ(window.exitCode, 0) << window.err;
    const std::vector<std::string> played = WithoutLoadTimes(window.out);
    ASSERT_EQ(played.size(), 4u) << window.out << window.err;
    EXPECT_EQ(played[2],
              R"({"call":"GetGameAssestment","args":["{\"templateType\":\"button_quiz_test\",\"stageCount\":3,)"
              R"(\"gameResults\":[{\"stageNum\":1,\"isUnderstand\":true},{\"stageNum\":2,\"isUnderstand\":)" +
                  std::string(row.secondUnderstood ? "true" : "false") + R"(},{\"stageNum\":3,\"isUnderstand\":true}]}"]})");
    const std::string recorded = ReadText(recording);
    EXPECT_NE(recorded.find(row.recorded), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find(row.notRecorded), std::string::npos) << recorded;

    const PlayerRun replay = Player("run '" + catalog.string() + "' --host android " + row.extras + " --script '" +
                                    recording.string() + "'" + data);
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(WithoutLoadTimes(replay.out), played) << replay.out;
  }
}

TEST_F(PlayerPlay, BadOptionsAreRefusedBeforeAWindowOpens) {
  const fs::path catalog = WriteCatalog(TestFolder() / "site", ReadText(kFixtures / "button_quiz" / "scene.json"));
  const fs::path input = TestFolder() / "input.json";
  Write(input, R"([{"frame": 3, "mouseDown": [1]}])");
  const std::string base = "play '" + catalog.string() + "' --data '" + (TestFolder() / "data").string() + "'";
  EXPECT_EQ(Player(base + " --input '" + input.string() + "'").exitCode, 2);
  EXPECT_EQ(Player(base + " --record x.json --script '" + (kFixtures / "button_quiz" / "play.json").string() + "'").exitCode, 2);
  EXPECT_NE(Player(base + " --after 2").exitCode, 0) << "--after needs --screenshot";
}

}  // namespace
