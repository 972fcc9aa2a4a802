// The counting game: items counted into spaces, the stage judged after its last item, a lost
// stage replayed, the counters, the held look, the instruction and the end of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/outline.h"
#include "tests/templates/dragdrop/counting_game.h"

namespace counting_test {
namespace {

// Compared with game.errors at the end of the tests that expect a clean log. The log handler is
// added before the scene loads, so errors from loading count as well.
const std::vector<std::string> kNoErrors;

// Each row drops the five apples in turn on baskets with targets 3 and 2, then looks for one
// judgement. "AAAAB" makes 4 and 1: the total of 5 equals the sum of the targets, yet the stage is
// lost because each basket must hold exactly its own number.
TEST(CountingGame, TheStageIsJudgedWhenItsLastItemIsCounted) {
  struct Row {
    const char* name;
    // Character i names the basket for Apple i+1, so the string needs five letters, one for each
    // apple of ThreeAndTwo.
    const char* baskets;  // where apples 1 to 5 go
    bool won;
  };
  const Row rows[] = {
      {"three and two", "AAABB", true},
      {"four and one", "AAAAB", false},
      {"five on a target of three, whatever the other holds", "AAAAA", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CountingGame game(Scene({ThreeAndTwo(1), ThreeAndTwo(2)}));
    // The scene does contain Stage2, so an empty result means that Find passes over a stage that
    // is not shown yet.
    EXPECT_FALSE(game.world.Find("Stage2")) << "only the first stage is shown";
    for (int i = 0; i < 5; ++i) {
      const std::string basket(1, row.baskets[i]);
      game.Drop("Stage1/Apple" + std::to_string(i + 1), "Stage1/" + basket + "/WinMarker");
      // A basket can miss its target early: in "AAAAA" the fourth apple already takes A past 3.
      // Even then no sound may play until the fifth.
      if (i < 4) {
        EXPECT_EQ(game.CountOf("winner") + game.CountOf("loser"), 0) << "judged after " << i + 1 << " items";
      }
    }
    EXPECT_EQ(game.Label("Stage1", "A"), std::to_string(std::count(row.baskets, row.baskets + 5, 'A')));
    EXPECT_EQ(game.CountOf("winner"), row.won ? 1 : 0);
    EXPECT_EQ(game.CountOf("loser"), row.won ? 0 : 1);
    EXPECT_EQ(game.Manager().falseAnswerCount, row.won ? 0 : 1);
    // 210 frames, enough for the winner or loser sound to end and for the stage change or replay
    // that follows it.
    game.Seconds(3.5);
    EXPECT_EQ(static_cast<bool>(game.world.Find("Stage2")), row.won);
    EXPECT_EQ(static_cast<bool>(game.Find("Stage1")), !row.won);
    // Counted again after the wait, so a second judgement made during or after the sound would
    // show up as 2.
    EXPECT_EQ(game.CountOf("winner") + game.CountOf("loser"), 1) << "one judgement";
    EXPECT_EQ(game.errors, kNoErrors);
  }
}

// Four apples in A and one in B lose the stage. The test then checks what the replay must restore
// (labels, pictures, the processed flag, colliders) and wins the same stage to show that the
// restored state really works.
TEST(CountingGame, ALostStageStartsAgainAfterTheLoserSound) {
  CountingGame game(Scene({ThreeAndTwo(1), ThreeAndTwo(2)}));
  for (const char* apple : {"Apple1", "Apple2", "Apple3", "Apple4"}) game.Drop(std::string("Stage1/") + apple, "Stage1/A/WinMarker");
  game.Drop("Stage1/Apple5", "Stage1/B/WinMarker");
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
  // Drop returns one frame after the release, so this looks at the stage while the sound is still
  // playing, before the reset.
  EXPECT_FALSE(game.Shown("Stage1/Apple5")) << "counted items stay hidden while the loser sound plays";
  game.Seconds(3.5);
  // LogCount compares whole lines, so the two trailing spaces are part of the expected text.
  EXPECT_EQ(game.LogCount("You lose  "), 1);
  EXPECT_EQ(game.Label("Stage1", "A"), "0");
  EXPECT_EQ(game.Label("Stage1", "B"), "0");
  for (int i = 1; i <= 5; ++i) {
    const std::string apple = "Stage1/Apple" + std::to_string(i);
    SCOPED_TRACE(apple);
    EXPECT_TRUE(game.Shown(apple));
    EXPECT_FALSE(game.ItemAt(apple).IsProcessed());
    // Counting an item removes its collider. The replay has to provide one again, or the presses
    // below would find nothing to pick up.
    EXPECT_TRUE(game.At(apple).GetComponent<engine::PolygonCollider2D>()) << "pressable again";
  }
  // This order gives A, A, B, A, B, which is 3 and 2. Counts left over from the lost round would
  // make the totals wrong and lose the stage again.
  game.Drop("Stage1/Apple1", "Stage1/A/WinMarker");
  game.Drop("Stage1/Apple2", "Stage1/A/WinMarker");
  game.Drop("Stage1/Apple3", "Stage1/B/WinMarker");
  game.Drop("Stage1/Apple4", "Stage1/A/WinMarker");
  game.Drop("Stage1/Apple5", "Stage1/B/WinMarker");
  game.Seconds(2);
  EXPECT_TRUE(game.world.Find("Stage2")) << "won at the second try";
  // Winning neither adds to the number of false answers nor clears it.
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
  EXPECT_EQ(game.errors, kNoErrors);
}

// An authored "0" is replaced by the count, so one apple gives "1" and not "01". Other text stays
// in front as a prefix: "Apples: " becomes "Apples: 0", then "Apples: 1".
TEST(CountingGame, CountersShowTheirAuthoredTextBeforeTheCountAndSpeakIt) {
  struct Row {
    const char* authored;
    const char* atStart;
    const char* afterOne;
  };
  const Row rows[] = {{"0", "0", "1"}, {"Apples: ", "Apples: 0", "Apples: 1"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.authored);
    json stage = ThreeAndTwo(1);
    // Index 7 is CounterA: the five apples take 0 to 4, the two baskets 5 and 6, and the counters
    // 7 and 8. Adding a child earlier in ThreeAndTwo would shift it.
    stage["children"][7] = Counter("A", row.authored);
    CountingGame game(Scene({stage}));
    EXPECT_EQ(game.Label("Stage1", "A"), row.atStart);
    game.Drop("Stage1/Apple1", "Stage1/A/WinMarker");
    EXPECT_EQ(game.Label("Stage1", "A"), row.afterOne);
    // The count is looked up among the stage's keys: "1" is the first key, so the first clip
    // plays. CountOf matches parts of names, and the full path keeps the match exact.
    EXPECT_EQ(game.CountOf("sounds/one.wav"), 1) << "the count spoken";
    game.Drop("Stage1/Apple2", "Stage1/A/WinMarker");
    EXPECT_EQ(game.CountOf("sounds/two.wav"), 1);
  }
  // Counter() writes a CanvasScaler without fields and a label without an Outline, so none of the
  // values checked below come from the scene description.
  CountingGame game(Scene({ThreeAndTwo(1)}));
  const engine::CanvasScaler& scaler = *game.At("Stage1/CounterA").GetComponent<engine::CanvasScaler>();
  EXPECT_EQ(scaler.uiScaleMode, engine::CanvasScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler.referenceResolution, (engine::Vec2{1920, 1080}));
  EXPECT_EQ(scaler.screenMatchMode, engine::ScreenMatchMode::Expand);
  const engine::Ref<engine::Outline> outline = game.At("Stage1/CounterA/Label").GetComponent<engine::Outline>();
  // An ASSERT, because the next lines dereference the outline and must not run without one.
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->effectColor, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(outline->effectDistance, (engine::Vec2{4, 4}));
}

TEST(CountingGame, AHeldItemOverAnotherFollowsThePointerExactlyAndIsDrawnAboveIt) {
  CountingGame game(Scene({ThreeAndTwo(1)}));
  // Reads the order of the apple's own picture and of its "Held" child. They are authored as 5 and
  // 4 and rise by 2 during contact, which puts even the held look at 6, above the other apple's 5.
  const auto orders = [&game] {
    engine::SceneObject& apple = game.At("Stage1/Apple1");
    return std::vector<int>{apple.GetComponent<engine::SpriteRenderer>()->sortingOrder,
                            apple.ChildAt(0).GetComponent<engine::SpriteRenderer>()->sortingOrder};
  };
  game.pointer.Press(engine::InputPoint::OnObject("Stage/Stage1/Apple1"));
  game.pointer.Wait(1);
  EXPECT_FALSE(game.Shown("Stage1/Apple1"));
  EXPECT_TRUE(game.At("Stage1/Apple1").ChildAt(0).GetComponent<engine::SpriteRenderer>()->IsEnabled()) << "the held look";
  // Apple2 rests at (-2, 2.3), so this stops 0.3 to its left with the two pictures overlapping.
  game.pointer.Drag(engine::InputPoint::InWorld({-2.3f, 2.3f, 0}), 10);
  game.pointer.Wait(3);
  EXPECT_EQ(orders(), (std::vector<int>{7, 6}));
  // A one-frame move, checked without any wait: a position that lagged behind the pointer or was
  // shifted by the contact would miss the tolerance.
  game.pointer.Drag(engine::InputPoint::InWorld({-2.1f, 2.0f, 0}), 1);
  const engine::Vec3 at = game.At("Stage1/Apple1").transform.Position();
  EXPECT_NEAR(at.x, -2.1f, 1e-3);
  EXPECT_NEAR(at.y, 2.0f, 1e-3) << "placed under the pointer, not pushed aside";
  game.pointer.Drag(engine::InputPoint::InWorld({-4, 0, 0}), 10);
  // The frames give the physics step time to report that the contact has ended, which is what
  // lowers the orders again.
  game.pointer.Wait(3);
  EXPECT_EQ(orders(), (std::vector<int>{5, 4})) << "back once the contact ends";
  game.pointer.Release();
  game.pointer.Wait(3);
  EXPECT_TRUE(game.Shown("Stage1/Apple1"));
  EXPECT_EQ(game.errors, kNoErrors);
}

TEST(CountingGame, AnItemLetGoAwayFromTheSpacesGoesBackAndCanBeDroppedAgain) {
  CountingGame game(Scene({ThreeAndTwo(1)}));
  game.Drop("Stage1/Apple3", "Stage1/Apple1");  // over another item
  game.pointer.Wait(5);
  game.pointer.Press(engine::InputPoint::OnObject("Stage/Stage1/Apple3"));
  game.pointer.Wait(1);
  // Between the baskets: their highlight areas reach only to x = -2.1 on the left and start at 2.1
  // on the right, so a release at x = 0 is over neither marker.
  game.pointer.Drag(engine::InputPoint::InWorld({0, -0.5f, 0}), 5);
  game.pointer.Release();
  game.pointer.Wait(5);
  // This reference is used again after the apple is counted. That works because a counted item is
  // hidden and stays in the scene.
  engine::SceneObject& apple = game.At("Stage1/Apple3");
  EXPECT_EQ(apple.transform.Position(), (engine::Vec3{0, 2.3f, 0}));
  EXPECT_TRUE(game.Shown("Stage1/Apple3"));
  EXPECT_EQ(game.Label("Stage1", "A"), "0");
  game.Drop("Stage1/Apple3", "Stage1/A/WinMarker");
  EXPECT_EQ(game.Label("Stage1", "A"), "1");
  EXPECT_FALSE(game.Shown("Stage1/Apple3"));
  EXPECT_EQ(apple.transform.Position(), (engine::Vec3{0, 2.3f, 0})) << "a counted item rests unseen at its start";
  game.pointer.Wait(1);
  EXPECT_FALSE(apple.GetComponent<engine::PolygonCollider2D>()) << "and can no longer be picked up";
  // Presses at the place where the hidden apple rests. With no collider there the drag moves
  // nothing, and the label must stay at "1" instead of counting the item twice.
  game.Drop("Stage1/Apple3", "Stage1/A/WinMarker");
  EXPECT_EQ(game.Label("Stage1", "A"), "1");
  EXPECT_EQ(game.errors, kNoErrors);
}

TEST(CountingGame, ASpaceLightsUpWhileSomethingIsOverIt) {
  CountingGame game(Scene({ThreeAndTwo(1)}));
  // Lit means that both "Lit" children are shown and the front's normal picture is hidden, so the
  // front is swapped and not drawn twice.
  const auto lit = [&game] {
    return game.At("Stage1/A/FrontImage/Lit").GetComponent<engine::SpriteRenderer>()->IsEnabled() &&
           game.At("Stage1/A/BackImage/Lit").GetComponent<engine::SpriteRenderer>()->IsEnabled() &&
           !game.At("Stage1/A/FrontImage").GetComponent<engine::SpriteRenderer>()->IsEnabled();
  };
  EXPECT_FALSE(lit());
  game.pointer.Press(engine::InputPoint::OnObject("Stage/Stage1/Apple1"));
  game.pointer.Wait(1);
  // The highlight area spans y from -3.3 to -0.9 and the marker's top is at -1.45. With its centre
  // at -0.4 the apple reaches into the highlight only with its lower part.
  game.pointer.Drag(engine::InputPoint::InWorld({-4.6f, -0.4f, 0}), 10);  // over the basket's rim, off its marker
  game.pointer.Wait(3);
  EXPECT_TRUE(lit());
  game.pointer.Drag(engine::InputPoint::InWorld({-4.6f, 1.0f, 0}), 5);
  game.pointer.Wait(3);
  EXPECT_FALSE(lit());
  game.pointer.Release();
  game.pointer.Wait(1);
  EXPECT_EQ(game.Label("Stage1", "A"), "0");
  EXPECT_EQ(game.errors, kNoErrors);
}

TEST(CountingGame, TheInstructionPlaysOverLoweredMusic) {
  json stage = ThreeAndTwo(1);
  // Appended last, so the indexes of the other children stay the same. The trigger collider gives
  // the pointer something to hit, and the "Pressed" picture starts disabled.
  stage["children"].push_back({{"name", "Instruction"},
                               {"transform", {{"position", {-6.6, 3.7}}}},
                               {"components", {Picture("speaker", 6), Trigger(1.2f, 1.2f), Type("DragDropCountingInstruction")}},
                               {"children", {{{"name", "Pressed"}, {"components", {Picture("speaker_pressed", 6, false)}}}}}});
  CountingGame game(Scene({stage}));
  // The music clip is "instruction2", so it does not match this search.
  EXPECT_EQ(game.CountOf("instruction1"), 1) << "played when the stage is shown";
  const engine::AudioSource& music = *game.world.Find("GameManager")->GetComponent<engine::AudioSource>();
  const auto pressed = [&game] { return game.At("Stage1/Instruction/Pressed").GetComponent<engine::SpriteRenderer>()->IsEnabled(); };
  game.pointer.Press(engine::InputPoint::OnObject("Stage/Stage1/Instruction"));
  game.pointer.Wait(1);
  EXPECT_EQ(game.CountOf("instruction1"), 2);
  EXPECT_FLOAT_EQ(music.volume, 0.05f);
  EXPECT_TRUE(pressed());
  game.pointer.Release();
  game.pointer.Wait(1);
  EXPECT_FALSE(pressed());
  // 360 frames, long enough for the instruction to finish; the music returns to the 0.5 that
  // Scene() gave it.
  game.Seconds(6);
  EXPECT_FLOAT_EQ(music.volume, 0.5f) << "back after the instruction";
  EXPECT_EQ(game.errors, kNoErrors);
}

// With a single stage, winning it ends the game. The quit must wait for the winner sound, then
// happen once and store the score.
TEST(CountingGame, TheGameEndsOnceAfterTheLastStagesWinnerSound) {
  CountingGame game(Scene({ThreeAndTwo(1)}));
  EXPECT_EQ(game.world.Preferences().GetString("score_key"), R"({"score":0})");
  for (const char* apple : {"Apple1", "Apple2", "Apple3"}) game.Drop(std::string("Stage1/") + apple, "Stage1/A/WinMarker");
  game.Drop("Stage1/Apple4", "Stage1/B/WinMarker");
  game.Drop("Stage1/Apple5", "Stage1/B/WinMarker");
  EXPECT_FALSE(game.world.IsQuitRequested()) << "the winner sound plays first";
  game.Seconds(1.5);
  EXPECT_TRUE(game.world.IsQuitRequested());
  // The world still steps after the quit request, so these frames would reveal a second "Quit
  // Game" line.
  game.pointer.Wait(3);
  EXPECT_EQ(game.LogCount("Quit Game"), 1);
  EXPECT_EQ(game.world.Preferences().GetString("score_key"), R"({"score":30})");
  EXPECT_EQ(game.world.Preferences().GetInt("falseCount_key"), 0);
  EXPECT_EQ(game.world.Preferences().GetString("templateType"), "") << "the counting game records no type";
  EXPECT_EQ(game.world.Preferences().GetString("gameAssestment"), "") << "and no assessment";
  EXPECT_EQ(game.errors, kNoErrors);
}

// Each row breaks one thing in an otherwise valid scene, plays just far enough to reach it and
// expects exactly one error. The loader accepts all of these scenes without issues, so the game
// itself has to notice the fault.
TEST(CountingGame, ContentFaultsAreOneErrorAtTheirHook) {
  const auto winStageOne = [](CountingGame& game) {
    for (const char* apple : {"Apple1", "Apple2", "Apple3"}) game.Drop(std::string("Stage1/") + apple, "Stage1/A/WinMarker");
    game.Drop("Stage1/Apple4", "Stage1/B/WinMarker");
    game.Drop("Stage1/Apple5", "Stage1/B/WinMarker");
  };
  const auto dropOne = [](CountingGame& game) { game.Drop("Stage1/Apple1", "Stage1/A/WinMarker"); };
  const auto nothing = [](CountingGame&) {};
  // Component 4 is the stage attribute, after the four audio sources. The stage is taken by value,
  // so the caller's copy stays unchanged.
  const auto keys = [](json stage, const json& list) {
    stage["components"][4]["fields"]["counterAudioKey"] = list;
    return stage;
  };
  // Renamed also rewrites the baskets' label paths; otherwise broken references would add errors
  // of their own.
  const json named = Renamed(ThreeAndTwo(2), "StageTwo");
  json threeSources = ThreeAndTwo(1);
  // Removes the fourth audio source, leaving indexes 0 to 2, hence the "index 3" in the expected
  // message.
  threeSources["components"].erase(3);
  json drawnless = ThreeAndTwo(1);
  // Without a sprite the game has no picture to make a PolygonCollider2D from. The box collider
  // added next keeps the apple pressable, so it can still be counted.
  drawnless["children"][0]["components"][0]["fields"].erase("sprite");
  drawnless["children"][0]["components"].push_back(Type("BoxCollider2D", {{"size", {1, 1}}}));
  json stray = ThreeAndTwo(1);
  stray["children"].push_back({{"name", "Stray"}, {"tag", "Item"}});
  struct Row {
    const char* name;
    json scene;
    std::function<void(CountingGame&)> play;
    const char* error;
  };
  const Row rows[] = {
      {"a stage whose name has no number", Scene({ThreeAndTwo(1), named}), nothing, "not a whole number"},
      {"fewer than four sounds on a stage", Scene({threeSources}), nothing, "component index 3 is out of range on 'Stage/Stage1'"},
      {"fewer keys than number clips", Scene({keys(ThreeAndTwo(1), {"1", "2"})}), nothing,
       "counterAudio has 5 clips but counterAudioKey only 2 keys"},
      {"a key given twice", Scene({keys(ThreeAndTwo(1), {"1", "2", "2", "4", "5"})}), nothing, "counterAudioKey holds \"2\" twice"},
      {"a missing stage number", Scene({ThreeAndTwo(1), ThreeAndTwo(3)}), winStageOne, "there is no Stage2"},
      {"a counted item without the collider the game made", Scene({drawnless}), dropOne,
       "the counted item 'Stage/Stage1/Apple1' has no PolygonCollider2D to remove"},
      {"an object tagged Item without a DragDropCountingItem", Scene({stray}), dropOne,
       "'Stage/Stage1/Stray' has no DragDropCountingItem, though it is tagged \"Item\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CountingGame game(row.scene);
    row.play(game);
    game.Seconds(3);
    // Stops before errors[0] is read from an empty list. The message reads errors[1] only when the
    // check has failed with a non-empty list, which means at least two entries.
    ASSERT_EQ(game.errors.size(), 1u) << (game.errors.empty() ? "no error" : game.errors[1]);
    EXPECT_NE(game.errors[0].find(row.error), std::string::npos) << game.errors[0];
  }
}

}  // namespace
}  // namespace counting_test
