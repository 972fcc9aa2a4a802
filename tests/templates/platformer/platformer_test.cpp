/*
 * Plays small platformer scenes frame by frame and checks what the player would see and hear, plus
 * the positions and counts behind it. A test either puts the character over a platform and lets
 * time pass until the letter is judged, or drives walking through the flags or the pointer. Times
 * are chosen around the wait before judging, which ends between 1.4 and 1.6 s: 1.7 s is enough for
 * a pick, 1 s is not.
 */
#include "tests/templates/platformer/platformer_game.h"

#include <cmath>

#include "engine/render/animator.h"
#include "templates/platformer/platformer_items_attribute.h"

namespace platformer_test {
namespace {

// Indices for Sounding, in the order Stage adds its audio sources.
constexpr int kCorrect = 2;
constexpr int kWrong = 3;
const engine::Color kWhite{1, 1, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1}, kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

TEST(Platformer, StandingStillPicksLettersInOrderAndTheLastStageEndsTheGame) {
  PlatformerGame game({{"ACT", "CAT"}, {"OG", "GO"}});
  EXPECT_EQ(game.world.Preferences().GetString("templateType"), "platformer");
  PlatformerAnswerChecker& checker = game.Checker();

  game.StandOn(1);  // C
  // 84 frames leave the platform grey and unjudged; the 12 more below, 96 in all, are enough for
  // the pick.
  game.Seconds(1.4);
  EXPECT_TRUE(Same(game.ColorOf(1), kGrey));
  EXPECT_TRUE(Same(game.ColorOf(0), kWhite));
  EXPECT_EQ(game.Answer(), "");
  game.Seconds(0.2);
  EXPECT_EQ(game.Answer(), "C");
  EXPECT_TRUE(Same(game.ColorOf(1), kGreen));
  EXPECT_TRUE(game.Sounding(kCorrect));

  game.StandOn(2);  // T: a wrong letter does not advance the word
  game.Seconds(1.7);
  EXPECT_EQ(game.Answer(), "C");
  EXPECT_TRUE(Same(game.ColorOf(2), kRed));
  EXPECT_TRUE(Same(game.ColorOf(1), kWhite));
  EXPECT_TRUE(game.Sounding(kWrong));
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);

  game.StandOn(0);  // A
  game.Seconds(1.7);
  game.StandOn(2);  // T again, now right
  game.Seconds(1.7);
  EXPECT_EQ(game.Answer(), "CAT");
  EXPECT_TRUE(checker.hasWon);
  game.StandOn(1);  // the word is complete: nothing more is judged
  game.Seconds(0.5);
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);

  game.Seconds(1.5);  // the winner sound, then stage 2
  // Fatal, because StandOn works on the active stage: from here index 1 is G and index 0 is O.
  ASSERT_EQ(game.Stage().name, "Stage2");
  game.StandOn(1);
  game.Seconds(1.7);
  game.StandOn(0);
  game.Seconds(1.7);
  game.Seconds(2);
  EXPECT_TRUE(game.world.IsQuitRequested());
  // The one wrong T of stage 1 is still in the count when the game ends in stage 2, so the count
  // carries across stages.
  EXPECT_EQ(game.world.Preferences().GetInt("falseCount_key"), 1);
  EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
}

TEST(Platformer, ACharacterExactlyOnABorderIsOverNoPlatform) {
  PlatformerGame game({{"ABCD", "A"}});  // platforms span -400..-200..0..200..400
  PlatformerItemsController& walker = game.Walker();
  PlatformerAnswerChecker& checker = game.Checker();
  struct Row {
    const char* name;
    float character, row;
    int platform;  // -1: none
  };
  // What counts is the character's position minus the row's: 100 - (-100) = 200 is the border of
  // platforms 2 and 3, and 100 - 50 = 50 lies in platform 2, which spans 0 to 200.
  const Row rows[] = {
      {"the border in the middle", 0, 0, -1},
      {"just right of it", 0.01f, 0, 2},
      {"just left of it", -0.01f, 0, 1},
      {"the outer left edge", -400, 0, -1},
      {"past the right end", 450, 0, -1},
      {"a border seen through the scroll", 100, -100, -1},
      {"inside, with the row scrolled", 100, 50, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    walker.XCharacterPosition = row.character;
    walker.XPlatformPosition = row.row;
    const engine::Ref<engine::SceneObject> under = checker.PlatformCheck();
    // For -1 the conditional skips Platform, which would look up a child that does not exist.
    EXPECT_EQ(under.Get(), row.platform < 0 ? nullptr : &game.Platform(row.platform));
  }
}

TEST(Platformer, ARepeatedLetterNeedsLeavingThePlatformAndComingBack) {
  PlatformerGame game({{"EBX", "BEE"}});
  game.StandOn(1);
  game.Seconds(1.7);
  game.StandOn(0);
  game.Seconds(1.7);
  EXPECT_EQ(game.Answer(), "BE");
  game.Seconds(5);  // staying on the E picks it once
  EXPECT_EQ(game.Answer(), "BE");
  game.StandOn(2);  // a short visit to X judges nothing
  game.Seconds(1);
  game.StandOn(0);
  // Still no pick after 1.4 s shows that the wait starts again from zero on return; earlier time
  // on the E does not count.
  game.Seconds(1.4);
  EXPECT_EQ(game.Answer(), "BE");
  game.Seconds(0.2);
  EXPECT_EQ(game.Answer(), "BEE");
  EXPECT_EQ(game.Manager().falseAnswerCount, 0);
}

TEST(Platformer, TheWalkingRangeFollowsTheWordAndTheCharacterPassesItsLimitByOneStep) {
  struct Row {
    const char* letters;
    float characterLimit, rowLimit;
  };
  // The two limits add up to the centre of the last platform: six platforms reach to 600, the last
  // centre is 500, and the character covers 200 of that and the row 300.
  const Row rows[] = {{"A", 0, 0}, {"AB", 100, 0}, {"ABC", 200, 0}, {"ABCDEF", 200, 300}};
  // Walking covers 500 units a second, so about 8.33 in a frame of 1/60 s.
  const float step = 500.0f / 60;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.letters);
    PlatformerGame game({{row.letters, "Z", true}});  // a word never spelt: the stage stays
    PlatformerItemsController& walker = game.Walker();
    walker.IsMovingRight = true;
    game.Seconds(3);
    // The last step may start inside the limit and end beyond it, so the overshoot is at most one
    // step; the 0.001 absorbs rounding.
    EXPECT_GT(walker.XCharacterPosition, row.characterLimit);
    EXPECT_LE(walker.XCharacterPosition, row.characterLimit + step + 0.001f);
    EXPECT_FLOAT_EQ(walker.XPlatformPosition, -row.rowLimit);
    // The row scrolls against the walk, the first background layer half as far and the second just
    // as far: -300, -150 and -300 for ABCDEF.
    EXPECT_FLOAT_EQ(walker.backgroundRectTransform1->AnchoredPosition().x, -row.rowLimit / 2);
    EXPECT_FLOAT_EQ(walker.backgroundRectTransform2->AnchoredPosition().x, -row.rowLimit);
    walker.IsMovingRight = false;
    walker.IsMovingLeft = true;
    // The way back runs from one end of the range to the other, twice the distance of the first
    // walk.
    game.Seconds(6);
    EXPECT_LT(walker.XCharacterPosition, -row.characterLimit);
    EXPECT_GE(walker.XCharacterPosition, -row.characterLimit - step - 0.001f);
    EXPECT_FLOAT_EQ(walker.XPlatformPosition, row.rowLimit);
    EXPECT_FLOAT_EQ(walker.characterRectTransform->AnchoredPosition().x, walker.XCharacterPosition);
    EXPECT_FLOAT_EQ(walker.platformRectTransform->AnchoredPosition().x, walker.XPlatformPosition);
    EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
  }
}

TEST(Platformer, TheButtonsWalkOnlyWhileHeldHoweverFastTheyAreTapped) {
  PlatformerGame game({{"ABCDEF", "A"}});
  PlatformerItemsController& walker = game.Walker();
  const engine::Animator& animator = *walker.characterAnimator;
  const float step = 500.0f / 60;
  // The closing wait runs the frame that handles the release. With 0 held frames, press and
  // release fall into that same frame and no step is walked.
  const auto tap = [&](const char* side, int heldFrames) {
    game.pointer.Press(engine::InputPoint::OnObject(game.Button(side)));
    game.pointer.Wait(heldFrames);
    game.pointer.Release();
    game.pointer.Wait(1);
  };

  tap("Right", 0);  // down and up in one frame
  EXPECT_FLOAT_EQ(walker.XCharacterPosition, 0);
  tap("Right", 1);
  EXPECT_FLOAT_EQ(walker.XCharacterPosition, step);
  EXPECT_EQ(animator.GetFloat("speed"), 0);
  tap("Left", 1);  // a double tap
  tap("Left", 1);
  EXPECT_FLOAT_EQ(walker.XCharacterPosition, -step);
  // Facing left is a half turn about y; facing right is 0.
  EXPECT_FLOAT_EQ(walker.characterRectTransform->Object().transform.LocalEulerAngles().y, 180);

  game.pointer.Press(engine::InputPoint::OnObject(game.Button("Right")));
  game.pointer.Wait(12);
  EXPECT_EQ(animator.GetFloat("speed"), 1);
  EXPECT_FLOAT_EQ(walker.characterRectTransform->Object().transform.LocalEulerAngles().y, 0);
  game.pointer.Release();  // let go mid-walk
  game.pointer.Wait(1);
  // Taken after the frame of the release, so the 30 frames that follow must add nothing.
  const float stopped = walker.XCharacterPosition;
  game.Seconds(0.5);
  EXPECT_FLOAT_EQ(walker.XCharacterPosition, stopped);
  EXPECT_FALSE(walker.IsMovingRight);
  EXPECT_EQ(animator.GetFloat("speed"), 0);

  walker.IsMovingLeft = walker.IsMovingRight = true;  // both held: left wins
  game.Steps(1);
  // Twelve held frames from -step ended near 92, well inside the limit of 200, so a full step to
  // the left is possible.
  EXPECT_FLOAT_EQ(walker.XCharacterPosition, stopped - step);
  EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
}

TEST(Platformer, ContentFaultsAreReportedOnceAndWhatCanStillRunRuns) {
  {
    SCOPED_TRACE("an empty word: the first letter judged has nothing to match");
    PlatformerGame game({{"AB", ""}});
    game.StandOn(0);
    // Long enough for three waits, yet the fault must be logged just once.
    game.Seconds(5);
    ASSERT_EQ(game.exceptions.size(), 1u);
    EXPECT_NE(game.exceptions[0].find("has no letter 1"), std::string::npos) << game.exceptions[0];
  }
  {
    SCOPED_TRACE("fewer platforms listed than letters: reported at start, the rest plays");
    StageLayout layout{"ABC", "A"};
    layout.listed = 2;
    PlatformerGame game({layout});
    ASSERT_EQ(game.exceptions.size(), 1u);
    EXPECT_NE(game.exceptions[0].find("2 platforms for the 3 letters"), std::string::npos) << game.exceptions[0];
    game.StandOn(0);
    game.Seconds(1.7);
    EXPECT_EQ(game.Answer(), "A");
  }
  {
    SCOPED_TRACE("no walker: each part reports it once, the frames go on quietly");
    json scene = Scene({{"AB", "A"}});
    auto& children = scene["objects"][3]["children"][0]["children"];
    // Child 1 is PlatformerItems, so Walker, Platform and StandOn cannot be used in this scene.
    children.erase(children.begin() + 1);
    PlatformerGame game(FromScene{scene});
    const std::size_t atStart = game.exceptions.size();
    EXPECT_EQ(atStart, 3u);  // the checker and both buttons
    game.Seconds(3);
    game.pointer.Press(engine::InputPoint::OnObject("Stage/Stage1/Controls/Left"));
    // Holding the button for 30 frames must not add an exception per frame.
    game.pointer.Wait(30);
    game.pointer.Release();
    game.pointer.Wait(1);
    EXPECT_EQ(game.exceptions.size(), atStart + 2);  // the press and the release, once each
  }
}

TEST(Platformer, TheLayoutOperationPlacesThePlatformsSideBySide) {
  PlatformerGame game({{"CAT", "CAT"}});
  engine::SceneObject& items = *game.Stage().FindChild("PlatformerItems");
  engine::SceneObject& row = *items.FindChild("Items");
  platformer::PlatformerItemsAttribute& attribute = *row.GetComponent<platformer::PlatformerItemsAttribute>();
  // Differs from the 200 by 100 the scene is built with, so the new prefab size can only come from
  // the platforms.
  for (int k = 0; k < 3; ++k) game.Platform(k).GetComponent<engine::RectTransform>()->SetSizeDelta({150, 80});
  game.Platform(1).GetComponent<engine::RectTransform>()->SetAnchoredPosition({999, 50});
  items.FindChild("PlayerActor")->SetAsLastSibling();
  row.SetAsLastSibling();  // the character comes back on top
  attribute.PlatformBuilder();
  EXPECT_EQ(attribute.PlatformPrefabWidth, 150);
  EXPECT_EQ(attribute.PlatformPrefabHeight, 80);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // Three platforms of 150 span -225 to 225, so the centres are -150, 0 and 150; the 999 and 50
    // set above must be gone.
    EXPECT_EQ(game.Platform(k).GetComponent<engine::RectTransform>()->AnchoredPosition().x, -150 + 150 * k);
    EXPECT_EQ(game.Platform(k).GetComponent<engine::RectTransform>()->AnchoredPosition().y, 0);
  }
  engine::SceneObject& actor = *items.FindChild("PlayerActor");
  // The actor was at index 0 before the call, behind the row; index 1 puts it after the row again.
  EXPECT_EQ(actor.SiblingIndex(), 1);
  EXPECT_EQ(actor.GetComponent<engine::RectTransform>()->Size().x, 150);
  // The character stands at 40, half of the platform height of 80.
  EXPECT_EQ(game.Walker().yCharacterPosition, 40);
}

}  // namespace
}  // namespace platformer_test
