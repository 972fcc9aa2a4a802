/*
 * Loads small scenes from a temporary bundle and checks how the asset fields of a component are
 * filled. Most tests write or copy files into the bundle, load one object "A" whose Holder names
 * them, then look at the resulting assets and at the collected messages. A bad asset leaves its
 * field null and adds a message without stopping the scene from loading. Issues pile up in the
 * fixture, so tests that load repeatedly reset them before each case.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/content/audio_clip.h"
#include "engine/content/font.h"
#include "engine/content/sprite.h"
#include "engine/content/text_asset.h"
#include "tests/engine/content/content_fixtures.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::At;
using testing::ContentTest;
using testing::Holder;
using testing::Kind;

// The Holder of the one object "A" whose fields are `fields`.
struct Held {
  // Keeps the scene alive: the holder pointer below leads into it and is valid only as long as
  // this content is.
  SceneContent content;
  const Holder* holder = nullptr;
};

// The fields text is pasted into the JSON as it stands, so it must be a valid list of members
// without the outer braces. The holder stays null if no scene came out of the load.
Held LoadHolder(ContentTest& t, const std::string& fields) {
  Held held{t.Load(R"([{"name": "A", "components": [{"type": "Holder", "fields": {)" + fields + "}}]}]")};
  if (held.content.scene) held.holder = held.content.scene->RootAt(0).GetComponent<Holder>().Get();
  return held;
}

TEST(Assets, SpritesKnowTheirSizeAtLoadAndDecodePixelsOnlyWhenAsked) {
  ContentTest t;
  t.Copy("pixels_3x2.png", "images/a.png");
  // The two spellings name one file. The "./" is removed before lookup, which is why both fields
  // end up with the same texture below.
  const Held held = LoadHolder(t, R"("sprite": "images/a.png", "texture": "./images/a.png")");
  ASSERT_NE(held.holder, nullptr);
  EXPECT_EQ(t.Messages(), std::vector<std::string>{});
  const Sprite& sprite = *held.holder->sprite;
  EXPECT_EQ(sprite.Path(), "images/a.png");
  EXPECT_EQ(sprite.GetTexture().Width(), 3);
  EXPECT_EQ(sprite.GetTexture().Height(), 2);
  EXPECT_EQ(sprite.Rect(), (SpriteRect{0, 0, 3, 2}));
  // Neither value is given in the scene, so these are the defaults: 100 pixels a unit and a
  // centred pivot.
  EXPECT_EQ(sprite.PixelsPerUnit(), 100);
  EXPECT_EQ(sprite.Pivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(sprite.TexturePtr(), held.holder->texture) << "one texture per file";

  // The header was read; the pixels were not: spoil the file, and decoding fails now.
  testing::WriteFile(t.root / "images/a.png", "spoiled");
  // This works as proof only because nothing has asked for this texture's pixels yet.
  EXPECT_THROW(sprite.GetTexture().Pixels(), AssetError);

  // A second bundle is needed, as the picture in the first is now spoiled.
  ContentTest fresh;
  fresh.Copy("pixels_3x2.png", "images/a.png");
  const Held again = LoadHolder(fresh, R"("sprite": "images/a.png")");
  const std::vector<std::uint8_t>& pixels = again.holder->sprite->GetTexture().Pixels();
  // 3 x 2 texels with four bytes each make 24 bytes, row by row from the top.
  ASSERT_EQ(pixels.size(), 3u * 2 * 4);
  EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin(), pixels.begin() + 8),
            (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255}));
  // Texel 4 is the middle one of the second row, as each row has three; its alpha is byte 4 * 4 +
  // 3 = 19.
  EXPECT_EQ(pixels[4 * 4 + 3], 0) << "second row, transparent";
}

TEST(Assets, SpriteSettingsAndFaults) {
  ContentTest t;
  t.Copy("pixels_3x2.png", "images/a.png");
  t.Copy("broken_pixels.png", "images/broken.png");
  t.Write("images/text.png", "not a picture");
  t.Copy("too_wide.png", "images/wide.png");
  const Held held = LoadHolder(t, R"("sprite": {"path": "images/a.png", "pixelsPerUnit": 2, "pivot": [0, 1], "rect": [1, 0, 2, 2],
                                                "border": [1, 0, 0.5, 2]},
                                     "texture": "images/broken.png")");
  ASSERT_NE(held.holder, nullptr);
  EXPECT_EQ(t.Messages(), std::vector<std::string>{}) << "a PNG with a good header loads; its pixels are checked on use";
  const Sprite& sprite = *held.holder->sprite;
  EXPECT_EQ(sprite.Rect(), (SpriteRect{1, 0, 2, 2}));
  // The 2 x 2 pixel rectangle at 2 pixels a unit is 1 x 1 units; the size follows the rectangle,
  // not the whole 3 x 2 texture.
  EXPECT_EQ(sprite.Size(), (Vec2{1, 1}));
  EXPECT_EQ(sprite.Pivot(), (Vec2{0, 1}));
  EXPECT_EQ(sprite.Border(), (SpriteBorder{1, 0, 0.5f, 2}));
  std::string error;
  // Decode reports failure through its result and the error text, where Pixels throws.
  EXPECT_FALSE(held.holder->texture->Decode(error));
  EXPECT_NE(error.find("PNG image does not decode"), std::string::npos) << error;

  struct Row {
    const char* fields;
    const char* message;  // after "scenes/test.json: A: "
  };
  // The limits are worked out per side: a rectangle from x = 2 with width 2 ends at 4, past the
  // texture's 3, and borders of 2 + 2 also exceed 3. The last row checks that a clip does not
  // accept the object form that sprites do.
  const Row rows[] = {
      {R"("sprite": "images/missing.png")", "Holder.sprite: images/missing.png: file not found"},
      {R"("sprite": "images/text.png")", "Holder.sprite: images/text.png: not a readable PNG image"},
      {R"("sprite": "images/wide.png")", "Holder.sprite: images/wide.png: PNG image of 9000x1 pixels is outside 1..8192 a side"},
      {R"("sprite": {"path": "images/a.png", "rect": [2, 0, 2, 2]})",
       "Holder.sprite: images/a.png: sprite rectangle does not fit in the 3x2 texture"},
      {R"("sprite": {"path": "images/a.png", "pixelsPerUnit": 0})", "Holder.sprite: expected a sprite path or"},
      {R"("sprite": {"path": "images/a.png", "border": [2, 0, 2, 0]})",
       "Holder.sprite: images/a.png: sprite border is wider or taller than its 3x2 rectangle"},
      {R"("sprite": {"path": "images/a.png", "border": [-1, 0, 0, 0]})", "Holder.sprite.border: border edges are pixels"},
      {R"("sprite": 3)", "Holder.sprite: expected a sprite path or"},
      {R"("clip": {"path": "x.wav", "pivot": [0, 0]})", "Holder.clip: expected an audio clip path or null, got an object"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fields);
    // Starting each row with no issues makes the count of exactly one meaningful.
    t.issues = ContentIssues();
    const Held bad = LoadHolder(t, row.fields);
    ASSERT_EQ(t.issues.All().size(), 1u);
    // rfind with position 0 matches only at the very start, so this is a prefix test; a row may
    // leave off the end of a long message.
    EXPECT_EQ(t.issues.All()[0].Text().rfind(std::string("scenes/test.json: A: ") + row.message, 0), 0u)
        << t.issues.All()[0].Text();
    EXPECT_EQ(bad.holder->sprite, nullptr);
    EXPECT_EQ(bad.holder->clip, nullptr);
  }
}

// sox makes the sounds; its exact frame counts give exact lengths.
void MakeSound(const fs::path& file, const std::string& rateAndLength) {
  // The text is "rate length": for "22050 1.5" the part before the space goes to -r and the rest
  // to synth. A failed assertion leaves only this helper, so the calling test carries on.
  fs::create_directories(file.parent_path());
  const std::string command = "sox -n -r " + rateAndLength.substr(0, rateAndLength.find(' ')) + " -c 1 '" +
                              file.string() + "' synth " + rateAndLength.substr(rateAndLength.find(' ') + 1) +
                              " sine 440 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(Assets, AudioClipsHaveTheirExactLengthFromTheFile) {
  ContentTest t;
  MakeSound(t.root / "sounds/ding.wav", "22050 1.5");
  MakeSound(t.root / "sounds/buzz.ogg", "16000 0.75");
  t.Write("sounds/fake.ogg", "OggS but not really");
  const Held wav = LoadHolder(t, R"("clip": "sounds/ding.wav")");
  const Held ogg = LoadHolder(t, R"("clip": "sounds/buzz.ogg")");
  ASSERT_NE(wav.holder->clip, nullptr);
  ASSERT_NE(ogg.holder->clip, nullptr);
  // 22050 frames a second for 1.5 seconds is 33075; for the Ogg file below, 16000 * 0.75 is 12000.
  EXPECT_EQ(wav.holder->clip->Frames(), 33075);
  EXPECT_DOUBLE_EQ(wav.holder->clip->Length(), 1.5);
  EXPECT_EQ(wav.holder->clip->SampleRate(), 22050);
  EXPECT_EQ(wav.holder->clip->Channels(), 1);
  EXPECT_EQ(ogg.holder->clip->Frames(), 12000);
  EXPECT_DOUBLE_EQ(ogg.holder->clip->Length(), 0.75);
  EXPECT_EQ(t.Messages(), std::vector<std::string>{});

  // Cut inside its setup header, a real stream made libsndfile leak what libvorbis had allocated
  // (the ASan run finds that).
  const std::string whole = testing::ReadFile(t.root / "sounds/buzz.ogg");
  // Half of a real file still starts like a proper Ogg stream, so the failure comes later in the
  // opening than it does for fake.ogg.
  t.Write("sounds/cut.ogg", whole.substr(0, whole.size() / 2));
  for (const char* file : {"fake.ogg", "cut.ogg"}) {
    SCOPED_TRACE(file);
    t.issues = ContentIssues();
    LoadHolder(t, std::string(R"("clip": "sounds/)") + file + "\"");
    ASSERT_EQ(t.issues.All().size(), 1u);
    EXPECT_EQ(t.issues.All()[0].Text().rfind(std::string("scenes/test.json: A: Holder.clip: sounds/") + file + ": not a readable sound file", 0), 0u)
        << t.issues.All()[0].Text();
  }
}

TEST(Assets, TextAssetsAndFonts) {
  ContentTest t;
  // The three leading bytes are the UTF-8 byte-order mark, which must not reach the text.
  t.Write("texts/intro.txt", "\xEF\xBB\xBFHello {0}!");
  // A lone E9 byte is a letter in Latin-1, but in UTF-8 it starts a longer sequence that is
  // missing here.
  t.Write("texts/latin1.txt", "caf\xE9");
  // "OTTO" is the tag that opens an OpenType font with CFF outlines. The zero bytes are built by
  // count because a plain literal would end at the first one.
  t.Write("fonts/round.otf", std::string("OTTO") + std::string(12, '\0'));
  t.Write("fonts/fake.ttf", "<html>");
  const Held good = LoadHolder(t, R"("text": "texts/intro.txt", "font": "fonts/round.otf")");
  EXPECT_EQ(good.holder->text->Text(), "Hello {0}!") << "without its byte-order mark";
  EXPECT_EQ(good.holder->font->Format(), "OpenType");
  EXPECT_EQ(t.Messages(), std::vector<std::string>{});
  // The issues are not reset here; the check above showed there were none, so the list below holds
  // this load's faults alone.
  LoadHolder(t, R"("text": "texts/latin1.txt", "font": "fonts/fake.ttf")");
  EXPECT_EQ(t.Messages(), (std::vector<std::string>{
                              "error: scenes/test.json: A: Holder.text: texts/latin1.txt: text asset is not UTF-8 text",
                              "error: scenes/test.json: A: Holder.font: fonts/fake.ttf: not a TrueType or OpenType font"}));
}

TEST(Assets, DataAssetsAreSharedTypedAndHoldNoSceneReferences) {
  ContentTest t;
  t.Copy("pixels_3x2.png", "images/apple.png");
  t.Write("data/apple.json", R"({"format": 1, "dataAsset": "Kind", "fields": {"title": "Apple", "points": 3,
                                   "picture": "images/apple.png", "next": "data/pear.json"}})");
  // The fault is in one field only: the asset still loads and points keeps its default of 1.
  t.Write("data/pear.json", R"({"format": 1, "dataAsset": "Kind", "fields": {"title": "Pear", "points": "many"}})");
  t.Write("data/shade.json", R"({"format": 1, "dataAsset": "Shade", "fields": {"depth": 2, "owner": "A"}})");
  t.Write("data/loop.json", R"({"format": 1, "dataAsset": "Kind", "fields": {"next": "data/loop.json"}})");
  t.Write("data/gadget.json", R"({"format": 1, "dataAsset": "Gadget", "fields": {}})");
  SceneContent content = t.Load(R"([
      {"name": "A", "components": [{"type": "Holder", "fields": {"kind": "data/apple.json", "kinds": ["data/pear.json", "data/loop.json"]}}]},
      {"name": "B", "components": [{"type": "Holder", "fields": {"kind": "data/shade.json"}}]},
      {"name": "C", "components": [{"type": "Holder", "fields": {"kind": "data/gadget.json"}}]}])");
  ASSERT_NE(content.scene, nullptr);
  // The pear is reached twice, through the apple's next and through the list of kinds, yet its
  // fault appears once because the file is loaded once. The order follows the loading, so an
  // asset's own faults come before those of the object that refers to it.
  EXPECT_EQ(t.Messages(), (std::vector<std::string>{
      R"(error: data/pear.json: Kind.points: expected an integer, got "many")",
      "error: data/loop.json: Kind.next: data/loop.json: refers to itself (directly or through other assets)",
      "error: data/shade.json: Shade.owner: a data asset cannot refer to scene objects or components",
      "error: scenes/test.json: B: Holder.kind: data/shade.json is a Shade, not a Kind",
      "error: scenes/test.json: C: Holder.kind: data/gadget.json: 'Gadget' is not a registered data asset class",
  }));
  const Holder& a = *At(*content.scene, "A").GetComponent<Holder>();
  ASSERT_NE(a.kind, nullptr);
  EXPECT_EQ(a.kind->Path(), "data/apple.json");
  EXPECT_EQ(a.kind->title, "Apple");
  EXPECT_EQ(a.kind->points, 3);
  EXPECT_EQ(a.kind->picture->GetTexture().Width(), 3);
  ASSERT_EQ(a.kinds.size(), 2u);
  EXPECT_EQ(a.kinds[0], a.kind->next) << "one shared instance per file";
  EXPECT_EQ(a.kinds[0]->points, 1) << "the default, after the fault";
  // The reference that would close the loop is left null, while the asset itself is still
  // delivered.
  EXPECT_EQ(a.kinds[1]->next, nullptr);
  // Asking the loader directly after the scene has loaded gives the same instance, not a new one.
  EXPECT_EQ(t.loader.LoadDataAsset("data/apple.json"), a.kind);
}

TEST(Assets, PathsNeverLeaveTheBundle) {
  ContentTest t;
  // The file really exists just outside the bundle, so a refusal cannot be mistaken for a missing
  // file.
  testing::WriteFile(t.root.parent_path() / "secret.png", "outside");
  fs::create_directories(t.root / "images");
  // The link leads to the bundle's parent. The path "images/up/secret.png" has no ".." in it, so
  // only following the link reveals where it ends.
  fs::create_symlink(t.root.parent_path(), t.root / "images/up");
  struct Row {
    const char* path;
    const char* message;  // after "scenes/test.json: A: Holder.text: "
  };
  // The backslash is escaped twice, once for C++ and once for JSON, so the loader sees a single
  // one. "./" is not empty but names nothing once reduced, so it gets a different message from "".
  const Row rows[] = {
      {"../secret.png", "'../secret.png': path leads outside the bundle ('..')"},
      {"images/../../secret.png", "'images/../../secret.png': path leads outside the bundle ('..')"},
      {"/etc/passwd", "'/etc/passwd': path '/etc/passwd' is absolute; paths are relative to the bundle"},
      {"images\\\\a.txt", "'images\\a.txt': path 'images\\a.txt' has a backslash or NUL; use '/' between parts"},
      {"images/up/secret.png", "images/up/secret.png: path 'images/up/secret.png' leads outside the bundle through a link"},
      {"./", "'./': path names no file"},
      {"", "expected a text asset path or null, got \"\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    t.issues = ContentIssues();
    const Held held = LoadHolder(t, std::string(R"("text": ")") + row.path + "\"");
    EXPECT_EQ(held.holder->text, nullptr);
    EXPECT_EQ(t.Messages(), std::vector<std::string>{std::string("error: scenes/test.json: A: Holder.text: ") + row.message});
  }
}

}  // namespace
}  // namespace engine
