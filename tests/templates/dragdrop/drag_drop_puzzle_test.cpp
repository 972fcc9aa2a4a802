// The placing game in turns: which marker takes which item and when, one wrong answer per drag,
// refusals by touch only, the stage change, the end of the game and drags of every speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/preference_store.h"
#include "engine/physics/rigid_body_2d.h"
#include "tests/templates/dragdrop/drag_drop_puzzle_game.h"

namespace drag_drop_puzzle_test {
namespace {

using engine::InputPoint;

// Space A (turn 1, two items) on the left, space B (turn 2, one item) on the right.
json TurnStage(int number = 1, const char* winner = "winner") {
  // Item takes a name, a type and a position; Space takes a type, how many items it holds, its
  // turn and a position. Space A therefore holds two items in turn 1 and space B one item in turn
  // 2, which makes three correct drops to win the stage.
  return Stage(number,
               {Item("A1", "A", -6, 3), Item("A2", "A", -3, 3), Item("B1", "B", 3, 3), Space("A", 2, 1, -4, -2), Space("B", 1, 2, 4, -2)},
               winner);
}

TEST(DragDropPuzzleTurns, ASpaceRefusesItsItemsUntilItsTurnAndTheLastFullSpaceWins) {
  DragDropPuzzleGame game(Scene({TurnStage(1), TurnStage(2)}));
  // B1 has the right type for B, so its refusal can come from the turn alone. It still counts as a
  // wrong answer.
  game.Drop("B1", "B");
  EXPECT_TRUE(game.Find("B1")) << "refused before its turn";
  EXPECT_EQ(game.Find("B1")->transform.Position(), (engine::Vec3{3, 3, 0})) << "back at its place";
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
  EXPECT_EQ(game.Played("wrong"), 1);

  game.Drop("A1", "A");
  // The item is looked up one world step after the drop, when its object must be gone.
  game.world.Step();
  EXPECT_FALSE(game.Find("A1")) << "taken in";
  // maxItem is the room left, not a fixed capacity: it has gone from 2 to 1. Space A is not full
  // yet, so B must still wait at order 2.
  EXPECT_EQ(game.SpaceAt("A").maxItem, 1);
  EXPECT_EQ(game.SpaceAt("B").GetOrder(), 2);
  game.Drop("A2", "A");
  EXPECT_EQ(game.SpaceAt("B").GetOrder(), 1) << "A is full: B's turn";
  // Done is a child of FrontImage, so the full look is a matter of renderers: the parent's picture
  // goes off while the child's shows, and the parent object itself has to stay active.
  EXPECT_TRUE(game.Find("A/FrontImage/Done")->GetComponent<engine::SpriteRenderer>()->IsEnabled());
  EXPECT_FALSE(game.Find("A/FrontImage")->GetComponent<engine::SpriteRenderer>()->IsEnabled());
  EXPECT_TRUE(game.Find("A/BackImage")->GetComponent<engine::PolygonCollider2D>());

  game.Drop("B1", "B");
  EXPECT_EQ(game.Count("You Win this Stage"), 1);
  EXPECT_TRUE(game.Manager().IsStageWon());
  EXPECT_TRUE(game.world.Find("WinState")->GetComponent<engine::SpriteRenderer>()->IsEnabled());
  // A1, A2 and B1 give one sound each; the refused first drop of B1 adds none.
  EXPECT_EQ(game.Played("correct"), 3);
  // Two seconds cover the winner clip and the stage change that follows it. The wrong answer of
  // stage 1 must still be counted in stage 2.
  game.Seconds(2);
  EXPECT_EQ(game.Manager().StageNumber(), 2);
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(DragDropPuzzleTurns, FillingEitherSpaceOfTheFirstTurnOpensTheSecond) {
  // A and B share turn 1 and C has turn 2, so either of the two, once full, must bring C's order
  // from 2 to 1. Each choice gets a game of its own.
  for (const char* first : {"A", "B"}) {
    SCOPED_TRACE(first);
    DragDropPuzzleGame game(Scene({Stage(1, {Item("A1", "A", -6, 3), Item("B1", "B", -2, 3), Item("C1", "C", 2, 3),
                                             Space("A", 1, 1, -5, -2), Space("B", 1, 1, 0, -2), Space("C", 1, 2, 5, -2)})}));
    game.Drop(std::string(first) + "1", first);
    EXPECT_EQ(game.SpaceAt("C").GetOrder(), 1);
    // One side is made a std::string so that the text is compared and not two pointers.
    const std::string other = first == std::string("A") ? "B" : "A";
    EXPECT_EQ(game.SpaceAt(other).GetOrder(), 1) << "still open";
    game.Drop("C1", "C");
    EXPECT_FALSE(game.Find("C1"));
    EXPECT_EQ(game.Manager().falseAnswerCount, 0);
  }
}

TEST(DragDropPuzzleWrong, OneDragCountsOneWrongAnswerHoweverManyWrongMarkersItTouches) {
  DragDropPuzzleGame game(Scene({Stage(1, {Item("A1", "A", 0, 3), Space("A", 1, 1, -5, -2), Space("B", 1, 1, 0, -2),
                                           Space("C", 1, 1, 5, -2)})}));
  // The pointer is driven by hand because this drag has two legs under one press: down to B's
  // marker, then across to C's.
  game.pointer.Press(InputPoint::OnObject(game.StagePath() + "A1"));
  game.pointer.Wait(1);
  game.pointer.Drag(InputPoint::OnObject(game.StagePath() + "B/WinMarker"), 6);
  game.pointer.Drag(InputPoint::OnObject(game.StagePath() + "C/WinMarker"), 12);
  EXPECT_FALSE(game.Find("A1")->GetComponent<engine::SpriteRenderer>()->IsEnabled()) << "a refused item is hidden while held";
  game.pointer.Release();
  game.pointer.Wait(1);
  // The sound belongs to each marker touched and the count to the drag, so two markers give two
  // sounds and one wrong answer.
  EXPECT_EQ(game.Played("wrong"), 2);
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
  EXPECT_TRUE(game.Find("A1")->GetComponent<engine::SpriteRenderer>()->IsEnabled());
  game.Drop("A1", "C");
  EXPECT_EQ(game.Manager().falseAnswerCount, 2) << "the next drag counts again";
}

// The wrong marker is 0.1 across; the piece's disc is 1 unit in radius inside its 2.24 square.
TEST(DragDropPuzzleWrong, ARefusedItemCountsOnlyWhenItsPictureTouchesTheMarker) {
  struct Row {
    const char* name;
    float offset;  // along each axis, from the marker's centre
    int wrong;
  };
  // The offset applies to both axes, so the distance is offset × √2: 0.636 gives 0.9, within the
  // disc's radius of 1, and 0.85 gives 1.2, beyond the disc and the marker's half width of 0.05.
  // 0.85 is still less than 1.12, half the square's side, so a test against the square would
  // wrongly count the second row.
  const Row rows[] = {
      {"0.9 units from the marker, diagonally", 0.636f, 1},
      {"1.2 units away: inside the picture's square, outside its disc", 0.85f, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // From the upper right, so that the drop point is the nearest the piece comes to the marker.
    DragDropPuzzleGame game(Scene({Stage(1, {Item("A1", "A", 8, 3), Space("A", 1, 1, -4, -2), Space("B", 1, 1, 4, -2)})}));
    game.Drop("A1", InputPoint::InWorld({4 + row.offset, -2 + row.offset, 0}), 20);
    EXPECT_EQ(game.Manager().falseAnswerCount, row.wrong);
    EXPECT_EQ(game.Played("wrong"), row.wrong);
    // The item goes home in both rows, counted or not, because its own space is on the other side.
    EXPECT_EQ(game.Find("A1")->transform.Position(), (engine::Vec3{8, 3, 0}));
  }
}

// A child's flick: the whole way in one frame, let go a frame later or at once, at every point of
// the physics step. The item is taken in or back at its place, and never left lying elsewhere.
TEST(DragDropPuzzleDrags, FastDragsAndReleasesInFlightNeverLoseAnItem) {
  // Each lead lets a different number of frames pass before the press, which shifts the drag
  // against the physics step. With two drag lengths that makes 12 separate games.
  for (int lead = 0; lead < 6; ++lead) {
    for (const int frames : {1, 2}) {
      SCOPED_TRACE("after " + std::to_string(lead) + " frames, " + std::to_string(frames) + " frame(s) of drag");
      // The space holds two items, so taking A1 neither fills it nor wins the stage, and maxItem
      // can show what happened.
      DragDropPuzzleGame game(Scene({Stage(1, {Item("A1", "A", -6, 3), Item("A2", "A", -3, 3), Space("A", 2, 1, 4, -2)})}));
      game.pointer.Wait(lead);
      game.Drop("A1", "A", frames, 0);
      game.Seconds(0.2);
      // Both outcomes are accepted. If A1 is still there, it must be home, visible and kinematic;
      // if it is gone, the space's room must have dropped from 2 to 1, which tells an item taken
      // in from one that was lost.
      const engine::Ref<engine::SceneObject> item = game.Find("A1");
      if (item) {
        EXPECT_EQ(item->transform.Position(), (engine::Vec3{-6, 3, 0}));
        EXPECT_TRUE(item->GetComponent<engine::SpriteRenderer>()->IsEnabled());
        EXPECT_EQ(item->GetComponent<engine::RigidBody2D>()->bodyType, engine::BodyType::Kinematic);
      } else {
        EXPECT_EQ(game.SpaceAt("A").maxItem, 1);
      }
      // The item matches the space, so not even a flick that misses may count as a wrong answer.
      EXPECT_EQ(game.Manager().falseAnswerCount, 0);
      EXPECT_EQ(game.errors, std::vector<std::string>{});
    }
  }
}

TEST(DragDropPuzzleStages, WithoutAWinnerClipTheNextStageFollowsASecondAfterTheWin) {
  DragDropPuzzleGame game(Scene({Stage(1, {Item("A1", "A", -6, 3), Space("A", 1, 1, 4, -2)}, nullptr), TurnStage(2)}));
  game.Drop("A1", "A");
  ASSERT_TRUE(game.Manager().IsStageWon());
  // The two waits bracket the one-second delay: stage 1 still runs after 0.9 s and stage 2 has
  // begun after 1.1 s.
  game.Seconds(0.9);
  EXPECT_EQ(game.Manager().StageNumber(), 1);
  game.Seconds(0.2);
  EXPECT_EQ(game.Manager().StageNumber(), 2);
  EXPECT_TRUE(game.world.Find("Stage")->FindPath("Stage2")->ActiveSelf());
  // The win belongs to the stage, so the flag must be cleared once the next one starts.
  EXPECT_FALSE(game.Manager().IsStageWon());
}

TEST(DragDropPuzzleStages, AfterTheLastStageTheClosingSoundPlaysAndTheGameEnds) {
  DragDropPuzzleGame game(Scene({Stage(1, {Item("A1", "A", -6, 3), Space("A", 1, 1, 4, -2)}, nullptr)}));
  EXPECT_EQ(game.world.Preferences().GetString("score_key"), R"({"score":0})");
  // A drop on empty ground touches no marker: the item returns and can be dropped again, and the
  // stored wrong count below stays at 0.
  game.Drop("A1", InputPoint::InWorld({0, 0, 0}));
  game.Drop("A1", "A");
  // The stage has no winner clip of its own, so the single "winner" heard after the one-second
  // delay must be the closing one. The quit request has to wait until later.
  game.Seconds(1.2);
  EXPECT_EQ(game.Played("winner"), 1) << "the game's closing sound";
  EXPECT_FALSE(game.world.IsQuitRequested());
  game.Seconds(2);
  EXPECT_EQ(game.Count("Quit Game"), 1);
  EXPECT_TRUE(game.world.IsQuitRequested());
  EXPECT_EQ(game.world.Preferences().GetString("score_key"), R"({"score":30})");
  EXPECT_EQ(game.world.Preferences().GetInt("falseCount_key"), 0);
  EXPECT_EQ(game.world.Preferences().GetString("templateType"), "") << "this game records no type";
}

TEST(DragDropPuzzleSounds, EveryCorrectClipIsPickedOverManyDrops) {
  std::vector<json> parts;
  // Two rows of six, 2.4 apart. Item 8, for example, is in column 2 of the lower row: x = -7.5 + 2
  // × 2.4 = -2.7, y = 1.2.
  for (int i = 0; i < 12; ++i) parts.push_back(Item("A" + std::to_string(i), "A", -7.5f + static_cast<float>(i % 6) * 2.4f, i < 6 ? 3.6f : 1.2f));
  // With room for 12 the space goes on accepting up to the last item, so every drop plays a
  // correct clip.
  parts.push_back(Space("A", 12, 1, 0, -3.5f));
  DragDropPuzzleGame game(Scene({Stage(1, parts, "winner", {"correct", "drop", "pick"})}));
  // The lower row first, so that no drag runs into another item.
  for (int i = 0; i < 12; ++i) game.Drop("A" + std::to_string((i + 6) % 12), "A");
  // The log line is counted because it does not depend on which clip was picked.
  EXPECT_EQ(game.Count("Play Correct Sound in Correct State Dragging"), 12);
  for (const char* clip : {"correct", "drop"}) EXPECT_GE(game.Played(clip), 1) << clip;
  // The 12 presses alone account for 12 plays of "pick"; the 13th is what proves that it also
  // served as a correct clip.
  EXPECT_GE(game.Played("pick"), 13) << "once per press, and at least once as a correct clip";
}

// The stage's own instruction button: the instruction with the music lowered until it has played,
// and its pressed look while held.
TEST(DragDropPuzzleSounds, TheInstructionButtonLowersTheMusicWhileItSpeaks) {
  json stage = Stage(1, {Item("A1", "A", -6, 3), Space("A", 1, 1, 4, -2)});
  // The button is a child of the stage, with a collider to be pressed and its held look as a child
  // picture.
  stage["children"].push_back({{"name", "Instruction"},
                               {"transform", {{"position", {-7, -4}}}},
                               {"components", {Picture("star", 6, 108), {{"type", "BoxCollider2D"}}, {{"type", "DragDropPuzzleInstruction"}}}},
                               {"children", {{{"name", "Pressed"}, {"components", {Picture("star_held", 6, 108)}}}}}});
  DragDropPuzzleGame game(Scene({stage}));
  engine::AudioSource& music = game.world.Find("GameManager")->GetComponentAt<engine::AudioSource>(0);
  ASSERT_TRUE(music.IsPlaying()) << "the background music plays from the start, looping";
  // Reads the renderer's flag afresh at every call, so the same helper serves before and after the
  // release.
  const auto look = [&](const char* path) { return game.Find(path)->GetComponent<engine::SpriteRenderer>()->IsEnabled(); };
  game.pointer.Press(InputPoint::OnObject(game.StagePath() + "Instruction"));
  game.pointer.Wait(1);
  EXPECT_EQ(game.Played("instruction1"), 1);
  EXPECT_FLOAT_EQ(music.volume, 0.8f);
  EXPECT_FALSE(look("Instruction"));
  EXPECT_TRUE(look("Instruction/Pressed"));
  game.pointer.Release();
  game.pointer.Wait(1);
  // The look returns with the release, while the music waits for the end of the clip.
  EXPECT_TRUE(look("Instruction"));
  EXPECT_FALSE(look("Instruction/Pressed"));
  // Source 0 of the stage holds the instruction. Waiting for its length plus 0.1 s passes its end
  // whatever clip is used.
  game.Seconds(game.world.Find("Stage")->FindPath("Stage1")->GetComponentAt<engine::AudioSource>(0).ClipLength() + 0.1);
  EXPECT_FLOAT_EQ(music.volume, 1);
}

TEST(DragDropPuzzleFaults, AContentFaultIsOneErrorAtTheHookNeverACrash) {
  struct Row {
    const char* name;
    std::function<void(json& scene)> spoil;
    const char* error;
  };
  // The first row leaves "One" where a number is expected after "Stage". The second erases
  // component 5, one of the five audio sources, so four remain.
  const Row rows[] = {
      {"a stage named without its number", [](json& s) { s["objects"][2]["children"][0]["name"] = "StageOne"; },
       "not a whole number: \"One\""},
      {"a stage with four sound sources", [](json& s) { s["objects"][2]["children"][0]["components"].erase(5); },
       "stage Stage1 has 4 audio sources; it needs five: instruction, winner, (unused), correct, wrong"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    json scene = Scene({Stage(1, {Item("A1", "A", -6, 3), Space("A", 1, 1, 4, -2)})});
    row.spoil(scene);
    bucket_test::BucketGame game(scene, PuzzleBundle());
    // World points are used instead of object paths: (-6, 3) is where A1 lies and (4, -2) is space
    // A. The whole drag is played so that input reaches the faulty stage too.
    game.pointer.Press(InputPoint::InWorld({-6, 3, 0}));
    game.pointer.Wait(1);
    game.pointer.Drag(InputPoint::InWorld({4, -2, 0}), 10);
    game.pointer.Wait(3);
    game.pointer.Release();
    game.Seconds(1);
    // This has to be an ASSERT, since front() on an empty vector is undefined.
    ASSERT_FALSE(game.errors.empty());
    EXPECT_EQ(game.errors.front(), row.error);
  }
}

}  // namespace
}  // namespace drag_drop_puzzle_test
