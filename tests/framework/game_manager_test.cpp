/*
 * Runs GameManagerComponent in small scenes built in code. ProbeManager stands in for a template's
 * manager, and Game builds a world with stages, a main camera and the manager, then steps it once
 * so that the manager initialises. The tests then drive the manager directly and read the results
 * from the scene, the preferences and the events. Exceptions thrown while the world steps are seen
 * through its log, so tests that care about them collect the log entries.
 */
#include "framework/game_manager_component.h"

#include <gtest/gtest.h>

#include "engine/core/preference_store.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace framework::GameManager {
namespace {

// A template's game manager as the contract asks: records its type, then initialises.
class ProbeManager : public GameManagerComponent {
 public:
  using GameManagerComponent::GameOver;
  using GameManagerComponent::MoveToNextStage;

 protected:
  void OnStart() override {
    // Recorded before initialising, as the assessment reports this template type:
    // "dragdrop_bucket" in the JSON test below.
    GetGameTemplateRecorder().SetTemplateType(RecordGameTemplate::DragDropBucket);
    InitializeGameManager();
  }
};

struct Game {
  // Stages become children of "Stage" in the order given, which lets a test shuffle them. The log
  // handler is added before Step, since the manager starts during that step and a failure there
  // would otherwise go unrecorded. The handler captures this, so a Game must stay where it was
  // built.
  explicit Game(std::vector<std::string> stageNames, int width = 1920, int height = 1080) : world(Options(width, height)) {
    engine::SceneObject& stage = world.CreateObject("Stage");
    for (const auto& name : stageNames) world.CreateObject(name, &stage);
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    engine::SceneObject& game = world.CreateObject("Game");
    world.CreateObject("Background", &game);
    manager = &world.CreateObject("GameManager", &game).AddComponent<ProbeManager>();
    world.Log().AddHandler([this](const std::string& m, const std::string&, engine::LogType t) {
      if (t == engine::LogType::Exception) exceptions.push_back(m);
    });
    world.Step();
  }
  // Declared before world and so destroyed after it: the log handler held by the world writes into
  // this list.
  std::vector<std::string> exceptions;
  static engine::WorldOptions Options(int width, int height) {
    engine::WorldOptions options;
    options.echoLog = false;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
  }
  // Gives "none" when no stage is active, as after the last one, so that the end of the game can
  // be compared like a name.
  std::string Active() const { return manager->ActiveStage() ? manager->ActiveStage()->name : "none"; }
  engine::World world;
  ProbeManager* manager = nullptr;
};

TEST(GameManagerComponent, StagesRunInNumberOrderWhateverTheChildOrder) {
  Game game({"Stage2", "Stage1", "Stage3"});
  EXPECT_EQ(game.manager->StageCount(), 3);
  EXPECT_EQ(game.Active(), "Stage1");
  EXPECT_FALSE(game.world.Find("Stage2")) << "later stages are hidden";
  std::vector<std::string> order{game.Active()};
  for (int i = 0; i < 3; ++i) {
    // The active stage is read right after the move and before Step, so the switch must take
    // effect at once. The third move leaves Stage3 with nothing to follow, which gives "none".
    game.manager->MoveToNextStage();
    order.push_back(game.Active());
    game.world.Step();
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Stage1", "Stage2", "Stage3", "none"}));
  EXPECT_FALSE(game.world.Find("Stage1")) << "destroyed at the end of its frame";
  EXPECT_TRUE(game.exceptions.empty());
}

TEST(GameManagerComponent, GameOverStoresScoreAndCountAndRaisesTheQuitEvent) {
  Game game({"Stage1", "Stage2"});
  // Initialising already stores a score of 0, so the key exists before the game ends.
  EXPECT_EQ(game.world.Preferences().GetString("score_key"), R"({"score":0})");
  auto hub = std::make_shared<UnityPlayerEvents>();
  int quits = 0;
  hub->UnityQuit.Add([&] { ++quits; });
  // Must come before GameOver, which raises the quit event through this hub.
  game.manager->SetUnityPlayerEvent(hub);
  // Three false counts end as a stored score of 30 and a stored count of 3.
  for (int i = 0; i < 3; ++i) game.manager->AddFalseCount();
  game.manager->GameOver();
  EXPECT_EQ(game.world.Preferences().GetString("score_key"), R"({"score":30})");
  EXPECT_EQ(game.world.Preferences().GetInt("falseCount_key"), 3);
  EXPECT_EQ(quits, 1);
  // Besides raising the event, GameOver asks the world itself to quit, with exit code 0.
  EXPECT_TRUE(game.world.IsQuitRequested());
  EXPECT_EQ(game.world.ExitCode(), 0);
}

TEST(GameManagerComponent, AssessmentKnowsTheTemplateAndWrongStages) {
  Game game({"Stage1", "Stage2", "Stage3"});
  // Moves from Stage1 to Stage2, so the calls below mark stage 2. Stages that are never marked
  // keep isUnderstand true.
  game.manager->MoveToNextStage();
  game.manager->SetStageAssestmentToFalse();
  game.manager->SetStageAssestmentToFalse();  // twice in one stage: one false entry
  auto& assessment = game.manager->gameAssestment();
  assessment.AssestmentResultToJson(game.world, assessment.assestmentResult);
  EXPECT_EQ(assessment.jsonResult,
            R"({"templateType":"dragdrop_bucket","stageCount":3,"gameResults":[{"stageNum":1,"isUnderstand":true},)"
            R"({"stageNum":2,"isUnderstand":false},{"stageNum":3,"isUnderstand":true}]})");
}

TEST(GameManagerComponent, BadStageNamesFailTheInitialisation) {
  // "StageX" has no number, and "Stage2" alone leaves stage 1 missing. Either must stop the
  // initialisation.
  for (const auto& names : {std::vector<std::string>{"Stage1", "StageX"}, std::vector<std::string>{"Stage2"}}) {
    SCOPED_TRACE(names.back());
    std::vector<std::string> exceptions;
    engine::World world(Game::Options(1920, 1080));
    world.Log().AddHandler([&](const std::string& m, const std::string&, engine::LogType t) {
      if (t == engine::LogType::Exception) exceptions.push_back(m);
    });
    engine::SceneObject& stage = world.CreateObject("Stage");
    for (const auto& name : names) world.CreateObject(name, &stage);
    auto& manager = world.CreateObject("GameManager").AddComponent<ProbeManager>();
    world.Step();
    // The exception does not leave Step: it is logged once, and the manager is left without an
    // active stage.
    EXPECT_EQ(exceptions.size(), 1u);
    EXPECT_FALSE(manager.ActiveStage());
  }
}

TEST(GameManagerComponent, CamerasAreLetterboxedTo16By9) {
  struct Row {
    int width, height;
    engine::ViewportRect expected;
  };
  // 2400x1080 is wider than 16:9, which needs only 1920 of the 2400 pixels: a width of 0.8 with
  // bars of 0.1 at the sides. 1024x768 is taller and needs 576 of its 768 pixels: a height of 0.75
  // with bars of 0.125 above and below. 1920x1080 fits exactly.
  for (const Row& row : {Row{2400, 1080, {0.1f, 0, 0.8f, 1}}, Row{1024, 768, {0, 0.125f, 1, 0.75f}},
                         Row{1920, 1080, {0, 0, 1, 1}}}) {
    SCOPED_TRACE(row.width);
    Game game({"Stage1"}, row.width, row.height);
    const engine::ViewportRect rect = engine::Camera::Main(game.world)->rect;
    EXPECT_NEAR(rect.x, row.expected.x, 1e-5);
    EXPECT_NEAR(rect.y, row.expected.y, 1e-5);
    EXPECT_NEAR(rect.width, row.expected.width, 1e-5);
    EXPECT_NEAR(rect.height, row.expected.height, 1e-5);
    auto background = game.world.Find("BackgroundCamera");
    // Asserted, because the next line dereferences the result.
    ASSERT_TRUE(background);
    EXPECT_EQ(background->GetComponent<engine::Camera>()->depth, -100);
    // Initialising has already adjusted the cameras, so this second call checks that repeating it
    // adds nothing.
    game.manager->AdjustCamera();
    EXPECT_EQ(game.world.FindAll("BackgroundCamera").size(), 1u) << "a -100 camera is there already";
  }
}

TEST(GameManagerComponent, MusicBackgroundAndInstructionHandOver) {
  // The scene is built by hand because the music, the backdrop and the instruction must exist
  // before the first Step, whereas Game steps inside its constructor.
  engine::WorldOptions options = Game::Options(1920, 1080);
  engine::World world(options);
  engine::SceneObject& stage = world.CreateObject("Stage");
  engine::SceneObject& stage1 = world.CreateObject("Stage1", &stage);
  engine::SceneObject& stage2 = world.CreateObject("Stage2", &stage);
  auto clip = std::make_shared<engine::AudioClip>("sounds/q2.wav", "q2.wav", 66150, 44100, 1);
  auto& instruction = stage2.AddComponent<engine::AudioSource>();
  instruction.clip = clip;
  instruction.caption = "Count the apples.";
  // Two children match the name apart from case. The second one is expected, so both the
  // comparison without case and the choice of the last match are covered.
  world.CreateObject("Instruction", &stage2);
  engine::SceneObject& later = world.CreateObject("INSTRUCTION", &stage2);
  (void)stage1;
  engine::SceneObject& game = world.CreateObject("Game");
  auto& backdrop = world.CreateObject("Background", &game).AddComponent<engine::SpriteRenderer>();
  engine::SceneObject& managerObject = world.CreateObject("GameManager", &game);
  auto& music = managerObject.AddComponent<engine::AudioSource>();
  auto& manager = managerObject.AddComponent<ProbeManager>();
  world.Step();
  // Initialising sets the volume of the audio source on the manager's own object and puts the
  // backdrop at sorting order -1.
  EXPECT_FLOAT_EQ(music.volume, 0.4f);
  EXPECT_EQ(backdrop.sortingOrder, -1);

  auto hub = std::make_shared<UnityPlayerEvents>();
  std::shared_ptr<const engine::AudioClip> handedClip;
  engine::Ref<engine::SceneObject> handedButton;
  std::string handedCaption;
  hub->ReplaceInstruction.Add([&](std::shared_ptr<const engine::AudioClip> c, engine::Ref<engine::SceneObject> b, std::string words) {
    handedClip = std::move(c);
    handedButton = b;
    handedCaption = std::move(words);
  });
  manager.SetUnityPlayerEvent(hub);
  // Entering Stage2 raises ReplaceInstruction with the clip and caption of the audio source on
  // that stage, and with its instruction button. The hub has to be set by then for the subscriber
  // to hear of it.
  manager.MoveToNextStage();
  EXPECT_EQ(handedClip, clip);
  EXPECT_EQ(handedCaption, "Count the apples.");
  EXPECT_EQ(handedButton.Get(), &later) << "the last child named instruction in any case";
}

TEST(GameManagerComponent, QuestionWindowOpensAndCloses) {
  Game game({"Stage1"});
  engine::SceneObject& stage = *game.world.Find("Stage1");
  auto& open = game.world.CreateObject("QuestionButton", &stage).AddComponent<engine::Button>();
  engine::SceneObject& question = game.world.CreateObject("Question", &stage);
  // The exit button lies two levels below "Question", inside a panel, so a search among direct
  // children alone would miss it.
  auto& exit = game.world.CreateObject("Exit", &game.world.CreateObject("Panel", &question)).AddComponent<engine::Button>();
  question.SetActive(false);
  // Called again by hand, as the stage had no buttons yet when the manager initialised. The
  // question window is already hidden at this point, so the wiring must find it, and the exit
  // button inside it, while inactive.
  game.manager->InitiateQuestionButton();
  open.Press();
  EXPECT_TRUE(question.ActiveSelf());
  exit.Press();
  EXPECT_FALSE(question.ActiveSelf());
}

}  // namespace
}  // namespace framework::GameManager
