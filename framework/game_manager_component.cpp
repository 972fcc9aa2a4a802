#include "framework/game_manager_component.h"

#include "engine/core/preference_store.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"

namespace framework::GameManager {

namespace {

/// The number in a stage's name: the name with every "Stage" removed.
int StageNumberOf(const std::string& name) { return engine::ParseInt32(engine::RemoveAll(name, "Stage")); }

}  // namespace

engine::FieldList<GameManagerComponent> GameManagerComponent::ContentFields() {
  return {{"bgmUseDefaultVolume", &GameManagerComponent::bgmUseDefaultVolume,
           "lower the background music of this object to 0.4"}};
}

GameManagerState& GameManagerComponent::State() const { return GetWorld().State<GameManagerState>(); }

void GameManagerComponent::StoreScoreContract() {
  GetWorld().Preferences().SetString(State().SCORE_KEY, engine::ToJson(scoreContract));
}

void GameManagerComponent::InitializeGameManager() {
  engine::World& world = GetWorld();
  AdjustCamera();
  StoreScoreContract();
  m_stageDictionary.clear();
  m_stageContainer = world.Find("Stage");
  engine::SceneObject& container = *m_stageContainer;
  m_stageCount = container.ChildCount();
  for (const auto& child : container.Children()) {
    const int number = StageNumberOf(child->name);
    m_stageDictionary[number] = child;
    if (number != 1) child->SetActive(false);
  }
  const auto first = m_stageDictionary.find(1);
  if (first == m_stageDictionary.end()) throw std::out_of_range("the stage list has no Stage1");
  m_activeStage = first->second;
  world.Log().Info("Initialize Game");
  InitializeGameAssestment();
}

void GameManagerComponent::MoveToNextStage() {
  const auto current = m_stageDictionary.find(m_stageNumber);
  if (current == m_stageDictionary.end()) return;
  engine::World& world = GetWorld();
  if (engine::SceneObject* stage = current->second.Get()) world.Destroy(*stage);
  ++m_stageNumber;
  if (m_stageNumber <= m_stageCount) {
    const auto next = m_stageDictionary.find(m_stageNumber);
    if (next == m_stageDictionary.end()) {
      throw std::out_of_range("the stage list has no Stage" + std::to_string(m_stageNumber));
    }
    m_activeStage = next->second;
    m_activeStage->SetActive(true);
  } else {
    m_activeStage.Reset();
  }
}

void GameManagerComponent::GameOver() {
  engine::World& world = GetWorld();
  world.Log().Info("GAME OVER");
  world.Log().Info("False Answers Count: " + std::to_string(falseAnswerCount));
  scoreContract.score = 30;
  StoreScoreContract();
  world.Preferences().SetInt(State().FALSECOUNT_KEY, falseAnswerCount);
  if (const auto& hub = State().unityPlayerEvents) hub->UnityQuitApplication();
  world.Quit(0);
}

void GameManagerComponent::AddProgressionBarValue() {
  GameManagerState& state = State();
  if (!state.ProgressionBar) return;
  state.activateProgbar = true;
}

void GameManagerComponent::SetProgressionBarGameObject(engine::Ref<engine::SceneObject> progressionBar) {
  State().ProgressionBar = progressionBar;
}

RecordGameTemplate GameManagerComponent::GetGameTemplateRecorder() { return RecordGameTemplate(GetWorld().Preferences()); }

void GameManagerComponent::InitializeGameAssestment() {
  engine::World& world = GetWorld();
  m_gameAssestment = GameAssestment{};
  auto& result = m_gameAssestment.assestmentResult;
  result.templateType = world.Preferences().GetString(RecordGameTemplate::key);
  m_stageContainer = world.Find("Stage");
  result.stageCount = m_stageContainer->ChildCount();
  for (int i = 1; i <= result.stageCount; ++i) result.gameResults.push_back({i, true});
}

void GameManagerComponent::SetStageAssestmentToFalse() {
  const int number = StageNumberOf(m_activeStage->name);
  auto& results = m_gameAssestment.assestmentResult.gameResults;
  if (number < 1 || number > static_cast<int>(results.size())) {
    throw engine::IndexError("stage " + std::to_string(number) + " is outside the assessment of " +
                             std::to_string(results.size()) + " stages");
  }
  results[static_cast<std::size_t>(number - 1)].isUnderstand = false;
}

void GameManagerComponent::SetUnityPlayerEvent(std::shared_ptr<UnityPlayerEvents> events) {
  State().unityPlayerEvents = std::move(events);
}

void GameManagerComponent::AdjustCamera() {
  AddBackgroundCamera();
  ResizeUICamera();
  ResizeSceneCamera();
}

void GameManagerComponent::AddBackgroundCamera() {
  engine::World& world = GetWorld();
  world.Log().Info("Add background camera");
  for (const auto& camera : engine::Camera::AllActive(world)) {
    if (camera->depth == -100) {
      world.Log().Info("Found " + camera->Object().name + " with a depth of -100. Added background camera canceled");
      return;
    }
  }
  engine::SceneObject& object = world.CreateObject("BackgroundCamera");
  auto camera = std::make_unique<engine::Camera>();
  camera->backgroundColor = {0, 0, 0, 1};
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->cullingMask = 0;
  camera->depth = -100;
  camera->farClipPlane = 1;
  camera->useOcclusionCulling = false;
  camera->allowHDR = false;
  camera->allowMSAA = false;
  m_backgroundCamera = engine::Ref<engine::Camera>(static_cast<engine::Camera&>(object.AddComponent(std::move(camera))));
}

void GameManagerComponent::ResizeUICamera() {
  engine::World& world = GetWorld();
  world.Log().Info("Resize UI camera");
  if (auto object = world.Find("UICamera")) {
    if (auto camera = object->GetComponent<engine::Camera>()) Resize(*camera);
  }
}

void GameManagerComponent::ResizeSceneCamera() {
  engine::World& world = GetWorld();
  world.Log().Info("Resize scene camera");
  if (auto camera = engine::Camera::Main(world)) Resize(*camera);
}

void GameManagerComponent::Resize(engine::Camera& camera) const {
  const engine::ScreenSize screen = GetWorld().Screen();
  if (screen.height == 0) return;
  const float a = (static_cast<float>(screen.width) / static_cast<float>(screen.height)) / targetAspectRatio;
  if (a < 1) {
    camera.rect = {0, (1 - a) * 0.5f, 1, a};
  } else {
    camera.rect = {(1 - 1 / a) * 0.5f, 0, 1 / a, 1};
  }
}

}  // namespace framework::GameManager
