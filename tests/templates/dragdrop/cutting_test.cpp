// The cutting game: lines drawn between nodes, judged against the stage's answers at the answer
// button; hover sizes; lines taken back; fast drags; the stage change and the end of the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/preference_store.h"
#include "tests/templates/dragdrop/cutting_game.h"

namespace cutting_test {
namespace {

using engine::InputPoint;

// The screen centre is canvas point (0, 0) and world point (0, 0). In SquareStage the nodes
// nearest to it start 250 units to the side, so a drop here hits none of them.
const InputPoint kEmptyCanvas = InputPoint::OnScreen({960, 540});

TEST(CuttingAnswers, ExactlyOneCompleteAnswerWinsAndEveryLineMustJoinAPair) {
  struct Row {
    const char* name;
    Pairs lines;
    bool wins;
    const char* verdict;
  };
  // A node has a single two-point line and a new drag from it takes the old one back, so within a
  // row every line starts at a different node. That is why the row with both answers complete
  // draws its four lines from A, B, C and D in turn. E appears in no pair, so one line from it
  // spoils an otherwise complete answer.
  const Row rows[] = {
      {"the first answer", {{"A", "B"}, {"C", "D"}}, true, "WIN STAGE"},
      {"the second answer, lines drawn from either end", {{"C", "A"}, {"B", "D"}}, true, "WIN STAGE"},
      {"half an answer", {{"A", "B"}}, false, "False final answer"},
      {"one answer complete and a line of the other", {{"A", "B"}, {"C", "D"}, {"B", "D"}}, true, "WIN STAGE"},
      {"both answers complete", {{"A", "B"}, {"B", "D"}, {"C", "A"}, {"D", "C"}}, false, "False final answer"},
      {"a complete answer and a line to a node it shares no pair with", {{"A", "B"}, {"C", "D"}, {"E", "A"}}, false,
       "One of the connected node is not success"},
      {"nothing drawn", {}, false, "False final answer"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row plays a fresh game. The second stage gives a win somewhere to go, so the active
    // stage's name tells a win from a retry.
    CuttingGame game(Scene({SquareStage(1), SquareStage(2)}));
    for (const auto& [from, to] : row.lines) game.Line(from, to);
    game.Answer();
    // The verdict is logged by the press itself; the stage change and the button's return are
    // checked after the two seconds that let the sound end.
    EXPECT_EQ(game.Count(row.verdict), 1);
    EXPECT_FALSE(game.world.Find("AnswerButton")->GetComponent<engine::Button>()->IsPressable()) << "off while the sound plays";
    game.Seconds(2);
    EXPECT_EQ(game.Manager().ActiveStage()->name, row.wins ? "Stage2" : "Stage1");
    EXPECT_EQ(game.Manager().falseAnswerCount, row.wins ? 0 : 1);
    EXPECT_TRUE(game.world.Find("AnswerButton")->GetComponent<engine::Button>()->IsPressable());
    // After a win the active stage is the untouched Stage2, so looking for cleared marks and lines
    // means something just for the losing rows.
    if (!row.wins) {
      EXPECT_EQ(game.Marks(), (std::vector<std::vector<bool>>{{false, false}, {false, false}})) << "the stage cleared";
      for (const char* node : {"A", "B", "C", "D", "E"}) {
        EXPECT_FALSE(game.NodeAt(node).isConnected);
        EXPECT_EQ(game.LineOf(node), (std::vector<engine::Vec3>{{}, {}}));
      }
    }
    EXPECT_EQ(game.errors, std::vector<std::string>{});
  }
}

TEST(CuttingLines, ADroppedLineJoinsTheTwoNodesAndMarksTheFirstRecordOfItsPair) {
  // A–B belongs to both answers: only the first answer's record is marked, from either end.
  for (const bool fromA : {true, false}) {
    SCOPED_TRACE(fromA ? "from A" : "from B");
    // The two answers differ in length, so the expected marks {{true}, {false, false}} show which
    // answer's A–B record was taken.
    CuttingGame game(Scene({Stage(1, {{"A", {-300, 0}}, {"B", {300, 0}}, {"C", {0, 300}}}, {{{"A", "B"}}, {{"A", "B"}, {"B", "C"}}})}));
    const std::string from = fromA ? "A" : "B", to = fromA ? "B" : "A";
    game.Line(from, to);
    EXPECT_TRUE(game.NodeAt(from).isConnected);
    EXPECT_EQ(game.NodeAt(from).dropTarget.Get(), &game.NodeObject(to));
    // The connection is kept by the node where the drag began: it holds the drop target and the
    // line, while the node dropped on stays unconnected and can still start a line of its own.
    EXPECT_FALSE(game.NodeAt(to).isConnected);
    EXPECT_EQ(game.LineOf(from), (std::vector<engine::Vec3>{game.PositionOf(from), game.PositionOf(to)}));
    EXPECT_EQ(game.Marks(), (std::vector<std::vector<bool>>{{true}, {false, false}}));
    // One log line for one drop, although the pair stands in two answers.
    EXPECT_EQ(game.Count("Success"), 1);
  }
}

TEST(CuttingLines, ALineLetGoOverEmptyCanvasOrItsOwnNodeIsTakenAwayAndADragAgainUnmarksAtOnce) {
  CuttingGame game(Scene({SquareStage()}));
  game.Line("A", kEmptyCanvas);
  EXPECT_FALSE(game.NodeAt("A").isConnected);
  // A line taken away still has its two points, both back at zero; the list is not emptied.
  EXPECT_EQ(game.LineOf("A"), (std::vector<engine::Vec3>{{}, {}}));

  // Out and back onto itself.
  game.pointer.Press(InputPoint::OnObject(game.NodePath("A")));
  // The frame between press and drag lets the press be handled on the node before the pointer
  // moves off.
  game.pointer.Wait(1);
  game.pointer.Drag(kEmptyCanvas, 3);
  game.pointer.Drag(InputPoint::OnObject(game.NodePath("A")), 3);
  game.pointer.Release();
  game.pointer.Wait(1);
  EXPECT_FALSE(game.NodeAt("A").isConnected);
  EXPECT_EQ(game.LineOf("A"), (std::vector<engine::Vec3>{{}, {}}));
  EXPECT_EQ(game.SizeOf("A"), (engine::Vec2{100, 100}));

  game.Line("A", "B");
  // This has to hold first, or the check for the mark's removal below would pass without anything
  // having been removed.
  ASSERT_EQ(game.Marks()[0][0], true);
  game.pointer.Press(InputPoint::OnObject(game.NodePath("A")));
  game.pointer.Wait(1);
  // The pointer is still held after this, so the next checks see the drag in progress, before any
  // drop could have changed the marks.
  game.pointer.Drag(kEmptyCanvas, 2);
  EXPECT_FALSE(game.Marks()[0][0]) << "unmarked as the new drag begins";
  EXPECT_FALSE(game.NodeAt("A").isConnected);
  const std::vector<engine::Vec3> following = game.LineOf("A");
  EXPECT_EQ(following[0], game.PositionOf("A"));
  // The pointer rests at the screen centre, which is world (0, 0). The tolerance is for the
  // conversion from screen to canvas plane; the line's start is the node's own position and is
  // compared exactly.
  EXPECT_NEAR(following[1].x, 0, 0.01) << "the line's end is at the pointer, on the canvas";
  EXPECT_NEAR(following[1].y, 0, 0.01);
  game.pointer.Release();
  game.pointer.Wait(1);
  EXPECT_FALSE(game.Marks()[0][0]);
  EXPECT_EQ(game.LineOf("A"), (std::vector<engine::Vec3>{{}, {}}));
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(CuttingLines, AHoveredNodeGrowsBy25AndShrinksWhenLeftOrDroppedOn) {
  CuttingGame game(Scene({SquareStage()}));
  game.pointer.Move(InputPoint::OnObject(game.NodePath("B")));
  game.pointer.Wait(1);
  EXPECT_EQ(game.SizeOf("B"), (engine::Vec2{125, 125}));
  game.pointer.Move(kEmptyCanvas);
  game.pointer.Wait(1);
  EXPECT_EQ(game.SizeOf("B"), (engine::Vec2{100, 100}));

  // The dragged node keeps its size while the pointer leaves it; the target grows under it and
  // both are back to their size at the drop.
  game.pointer.Press(InputPoint::OnObject(game.NodePath("A")));
  game.pointer.Wait(1);
  EXPECT_EQ(game.SizeOf("A"), (engine::Vec2{125, 125})) << "hovered at the press";
  // A's centre is at screen (960 − 300, 540 + 200) = (660, 740). The pointer goes 20 pixels right
  // of it, well within the 62.5 pixel half-width of the grown node, so the drag is under way
  // before the pointer leaves A.
  game.pointer.Drag(InputPoint::OnScreen({680, 740}), 1);  // the drag begins inside A
  game.pointer.Drag(InputPoint::OnObject(game.NodePath("B")), 4);
  EXPECT_EQ(game.SizeOf("A"), (engine::Vec2{125, 125})) << "dragged: not shrunk by the exit";
  EXPECT_EQ(game.SizeOf("B"), (engine::Vec2{125, 125}));
  game.pointer.Release();
  game.pointer.Wait(1);
  // A was left in mid-drag without shrinking, so the end of the drag has to restore it; otherwise
  // it would stay at 125.
  EXPECT_EQ(game.SizeOf("A"), (engine::Vec2{100, 100}));
  EXPECT_EQ(game.SizeOf("B"), (engine::Vec2{100, 100}));
}

// A child's flick: the pointer jumps to the other node in one frame, or presses, jumps and lets
// go between two frames.
TEST(CuttingLines, AFastDragStillJoinsTheNodes) {
  for (const bool sameFrame : {false, true}) {
    SCOPED_TRACE(sameFrame ? "press, jump and release in one frame" : "a jump of one frame");
    CuttingGame game(Scene({SquareStage()}));
    // Press, move and release are all queued before the single Wait, so one frame has to handle
    // the three of them. The other case goes through Line, which waits a frame after the press and
    // then covers the whole distance in one move.
    if (sameFrame) {
      game.pointer.Press(InputPoint::OnObject(game.NodePath("A")));
      game.pointer.Move(InputPoint::OnObject(game.NodePath("B")));
      game.pointer.Release();
      game.pointer.Wait(1);
    } else {
      game.Line("A", "B", 1);
    }
    EXPECT_TRUE(game.NodeAt("A").isConnected);
    EXPECT_EQ(game.LineOf("A"), (std::vector<engine::Vec3>{game.PositionOf("A"), game.PositionOf("B")}));
    EXPECT_TRUE(game.Marks()[0][0]);
  }
}

TEST(CuttingStages, AWrongAnswerIsCountedOnceAndTheGameEndsWithTheAssessment) {
  CuttingGame game(Scene({SquareStage(1), SquareStage(2)}, {ProgressionBar()}));
  EXPECT_EQ(game.world.Preferences().GetString("templateType"), "dragdrop_cutting");
  game.Line("A", "B");
  game.Answer();
  // The button is off at this point, so this press must not be judged; a second verdict would make
  // the count 2.
  game.Answer();  // while the wrong sound plays
  game.Seconds(2);
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
  // The wrong answer cleared the stage, so A–B has to be drawn again along with C–D.
  game.Line("A", "B");
  game.Line("C", "D");
  game.Answer();
  // Pressed during the winning sound: it must neither log a second win nor judge Stage2 before
  // anything is drawn there.
  game.Answer();
  game.Seconds(2);
  ASSERT_EQ(game.Manager().ActiveStage()->name, "Stage2");
  EXPECT_EQ(game.Count("WIN STAGE"), 1);
  game.Line("A", "C");
  game.Line("D", "B");
  game.Answer();
  game.Seconds(2);
  EXPECT_TRUE(game.world.IsQuitRequested());
  EXPECT_FALSE(game.world.Find("ProgressionBarCanvas"));
  // The button's object is still in the scene at the end; it is its Button component that is gone.
  EXPECT_FALSE(game.world.Find("AnswerButton")->GetComponent<engine::Button>());
  // Stage 1 was won in the end but counts as not understood because of its one wrong answer; stage
  // 2 was won at the first try.
  EXPECT_EQ(game.world.Preferences().GetString("gameAssestment"),
            R"({"templateType":"dragdrop_cutting","stageCount":2,"gameResults":[{"stageNum":1,"isUnderstand":false},{"stageNum":2,"isUnderstand":true}]})");
  EXPECT_EQ(game.world.Preferences().GetInt("falseCount_key"), 1);
  EXPECT_EQ(game.world.Preferences().GetString("score_key"), R"({"score":30})");
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(CuttingFaults, MissingPartsAreOneErrorAtTheHookNeverACrash) {
  const auto withoutCanvas = [] {
    json scene = Scene({SquareStage()});
    // In Scene's object list index 3 is the canvas object. Element puts the RectTransform in front
    // of the given components, so the Canvas is component 1.
    scene["objects"][3]["components"].erase(1);  // the canvas
    return scene;
  };
  const auto withoutCamera = [] {
    json scene = Scene({SquareStage()});
    scene["objects"][3]["components"][1]["fields"].erase("worldCamera");
    return scene;
  };
  struct Row {
    const char* name;
    json scene;
    const char* error;
  };
  const Row rows[] = {
      {"no canvas \"DragAndDropCutting\"", withoutCanvas(), "there is no canvas \"DragAndDropCutting\" for the lines"},
      {"a canvas without a world camera", withoutCamera(), "the canvas \"DragAndDropCutting\" has no world camera"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    bucket_test::BucketGame game(row.scene);
    game.world.Step();
    // Fixed screen points stand in for object paths: with the canvas intact, (660, 740) is node A
    // and (1260, 740) is node B.
    game.pointer.Press(InputPoint::OnScreen({660, 740}));
    game.pointer.Wait(1);
    game.pointer.Drag(InputPoint::OnScreen({1260, 740}), 3);
    game.pointer.Release();
    game.pointer.Wait(1);
    // Stops here when nothing was reported, because the next check prints the first error if it
    // fails.
    ASSERT_FALSE(game.errors.empty());
    EXPECT_NE(std::find(game.errors.begin(), game.errors.end(), row.error), game.errors.end()) << game.errors.front();
  }
}

}  // namespace
}  // namespace cutting_test
