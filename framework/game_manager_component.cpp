/*
 * Runs a staged game from set-up to quit. InitializeGameManager fits the cameras, stores the score
 * and indexes the children of "Stage" by number; MoveToNextStage walks that index, and GameOver
 * writes the results and quits. The progression bar, the host hub and the background music sit in
 * GameManagerState, which all instances share, so one instance's OnFrame can move a bar that
 * another one started. Methods that touch the active stage need InitializeGameManager to have run
 * first.
 */
#include "framework/game_manager_component.h"

#include "engine/core/preference_store.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"

namespace framework::GameManager {

namespace {

/// The bar's sparkles, below its slider.
constexpr const char* kParticlePath = "Slider/Background/Fill Area/Particle System";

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
  LowerVolume();
  StoreScoreContract();
  m_stageDictionary.clear();
  m_stageContainer = world.Find("Stage");
  engine::SceneObject& container = *m_stageContainer;
  m_stageCount = container.ChildCount();
  // Children "Stage1", "Stage2" and "Stage3" become keys 1, 2 and 3. If two children carry the
  // same number, the later one takes the entry.
  for (const auto& child : container.Children()) {
    const int number = StageNumberOf(child->name);
    m_stageDictionary[number] = child;
    // Stage 1 is not switched on here; it keeps the active state it already has.
    if (number != 1) child->SetActive(false);
  }
  const auto first = m_stageDictionary.find(1);
  if (first == m_stageDictionary.end()) throw std::out_of_range("the stage list has no Stage1");
  m_activeStage = first->second;
  State().gameAudioBackground = Object().GetComponent<engine::AudioSource>();
  world.Log().Info("Initialize Game");
  // Copies the template type out of the preferences, so the template has to record its type before
  // this point.
  InitializeGameAssestment();
  SetGlobalBackgroundToBack();
}

// The shared music reference is replaced even when the volume stays as it is, for example with
// bgmUseDefaultVolume off. On an object without an audio source it becomes null.
void GameManagerComponent::LowerVolume() {
  GameManagerState& state = State();
  state.gameAudioBackground = Object().GetComponent<engine::AudioSource>();
  if (bgmUseDefaultVolume && state.gameAudioBackground) {
    state.gameAudioBackground->volume = BGM_VOLUME;
    state.gameAudioBackground->SyncVolume();
  }
}

void GameManagerComponent::SetGlobalBackgroundToBack() {
  engine::SceneObject& background = *Object().Parent()->FindChild("Background");
  // The change is relative: an order of 0 becomes -1, and a second call would make it -2.
  if (auto renderer = background.GetComponent<engine::SpriteRenderer>()) renderer->sortingOrder -= 1;
}

// Does nothing until a hub has been set through SetUnityPlayerEvent.
void GameManagerComponent::ReplaceInstructionButton(engine::SceneObject& activeStage) {
  const auto& hub = State().unityPlayerEvents;
  if (!hub) return;
  engine::Ref<engine::SceneObject> button;
  for (const auto& child : activeStage.Children()) {
    // The comparison ignores case, so "Instruction" matches too. The loop runs to the end, so the
    // last matching child wins.
    if (engine::EqualsIgnoreCase(child->name, "instruction")) button = child;
  }
  if (!button) return;
  // Index 0 is the same audio source that StageAttribute plays as the instruction sound.
  const engine::AudioSource& instruction = activeStage.GetComponentAt<engine::AudioSource>(0);
  std::shared_ptr<const engine::AudioClip> clip = instruction.clip;
  std::string caption = instruction.caption;
  // A stage source without a clip falls back to the button's own source. Clip and caption are
  // taken together so that the text belongs to the sound. If neither source has a clip, the hub is
  // still called, with a null one.
  if (!clip) {
    if (auto source = button->GetComponent<engine::AudioSource>()) {
      clip = source->clip;
      caption = source->caption;
    }
  }
  hub->ReplaceGameInstruction(clip, button, caption);
}

// Covers only the stage that is active at the time of the call; a later stage's button needs a
// call of its own.
void GameManagerComponent::InitiateQuestionButton() {
  showWindowButton = m_activeStage->FindChild("QuestionButton")->GetComponent<engine::Button>();
  const engine::Ref<GameManagerComponent> self(*this);
  showWindowButton->AddListener([self] { self->ShowQuestionWindow(); });
}

void GameManagerComponent::ShowQuestionWindow() {
  engine::SceneObject& question = *m_activeStage->FindChild("Question");
  question.SetActive(true);
  exitWindowButton = question.FindPath("Panel/Exit")->GetComponent<engine::Button>();
  const engine::Ref<GameManagerComponent> self(*this);
  exitWindowButton->AddListener([self] { self->DisableQuestionWindow(); });
}

void GameManagerComponent::DisableQuestionWindow() { m_activeStage->FindChild("Question")->SetActive(false); }

// With progBarStageNum at 1 and the slider at 0, the value climbs by 0.01 per step and reaches the
// mark after about 100 steps. The step counts frames, not time, and each instance that runs this
// method adds its own step to the same slider.
void GameManagerComponent::OnFrame() {
  GameManagerState& state = State();
  if (!state.activateProgbar) return;
  engine::SceneObject& bar = *state.ProgressionBar;
  engine::Slider& slider = *bar.FindChild("Slider")->GetComponent<engine::Slider>();
  if (slider.value < static_cast<float>(state.progBarStageNum)) {
    slider.SetValue(slider.value + 0.01f);
    return;
  }
  // At the mark the sparkles go off, the movement stops and the target rises by one, so the next
  // AddProgressionBarValue heads for the following mark.
  if (auto particles = bar.FindPath(kParticlePath)) particles->SetActive(false);
  state.activateProgbar = false;
  ++state.progBarStageNum;
}

void GameManagerComponent::MoveToNextStage() {
  const auto current = m_stageDictionary.find(m_stageNumber);
  // After the last of three stages the number is 4, which has no entry, so a further call changes
  // nothing.
  if (current == m_stageDictionary.end()) return;
  engine::World& world = GetWorld();
  // An empty reference is skipped, but the stage number still moves on.
  if (engine::SceneObject* stage = current->second.Get()) world.Destroy(*stage);
  ++m_stageNumber;
  // m_stageCount is the number of children, not the highest stage number, so the names must run
  // from "Stage1" without gaps. With Stage1, Stage2 and Stage4 the count is 3, and leaving stage 2
  // looks for Stage3 and throws, by which time stage 2 has already been handed to Destroy.
  if (m_stageNumber <= m_stageCount) {
    const auto next = m_stageDictionary.find(m_stageNumber);
    if (next == m_stageDictionary.end()) {
      throw std::out_of_range("the stage list has no Stage" + std::to_string(m_stageNumber));
    }
    m_activeStage = next->second;
    m_activeStage->SetActive(true);
    ReplaceInstructionButton(*m_activeStage);
  } else {
    m_activeStage.Reset();
  }
}

void GameManagerComponent::GameOver() {
  engine::World& world = GetWorld();
  world.Log().Info("GAME OVER");
  world.Log().Info("False Answers Count: " + std::to_string(falseAnswerCount));
  // Replaces whatever score the contract held before. Score and wrong-answer count are both stored
  // before the quit event, so they are in the preferences when the hub and Quit are called.
  scoreContract.score = 30;
  StoreScoreContract();
  world.Preferences().SetInt(State().FALSECOUNT_KEY, falseAnswerCount);
  if (const auto& hub = State().unityPlayerEvents) hub->UnityQuitApplication();
  world.Quit(0);
}

void GameManagerComponent::AddProgressionBarValue() {
  GameManagerState& state = State();
  // Leaving the flag off without a bar matters because OnFrame dereferences the bar as soon as the
  // flag is set. Calling this again while the bar is moving does not queue a second mark.
  if (!state.ProgressionBar) return;
  state.activateProgbar = true;
  if (auto particles = state.ProgressionBar->FindPath(kParticlePath)) particles->SetActive(true);
}

void GameManagerComponent::SetProgressionBarGameObject(engine::Ref<engine::SceneObject> progressionBar) {
  State().ProgressionBar = progressionBar;
}

// The recorder keeps a reference to the world's preference store, so it must not be used after the
// world is gone.
RecordGameTemplate GameManagerComponent::GetGameTemplateRecorder() { return RecordGameTemplate(GetWorld().Preferences()); }

void GameManagerComponent::InitializeGameAssestment() {
  engine::World& world = GetWorld();
  m_gameAssestment = GameAssestment{};
  auto& result = m_gameAssestment.assestmentResult;
  result.templateType = world.Preferences().GetString(RecordGameTemplate::key);
  m_stageContainer = world.Find("Stage");
  result.stageCount = m_stageContainer->ChildCount();
  // Stage numbers start at 1 while the vector starts at 0, so stage i sits at index i - 1. Each
  // stage counts as understood until SetStageAssestmentToFalse says otherwise.
  for (int i = 1; i <= result.stageCount; ++i) result.gameResults.push_back({i, true});
}

// For "Stage3" the number is 3 and the entry at index 2 is changed. This needs an active stage, so
// it cannot be called once MoveToNextStage has gone past the last one. Only the record in memory
// changes; GameAssestment::AssestmentResultToJson is what stores it.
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

// Creates a camera that draws no objects and only clears to black. Its low depth puts it behind
// the other cameras, so the strips that Resize leaves uncovered are filled with black.
void GameManagerComponent::AddBackgroundCamera() {
  engine::World& world = GetWorld();
  world.Log().Info("Add background camera");
  for (const auto& camera : engine::Camera::AllActive(world)) {
    // An active camera at exactly -100 counts as the background camera, which keeps repeated calls
    // from adding another.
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

// Fits the view to 16:9 and centres it. A 2400x1080 screen gives a = 1.25, so the rect is 0.8 wide
// and starts at x = 0.1; 1024x768 gives a = 0.75, so it is 0.75 high and starts at y = 0.125.
void GameManagerComponent::Resize(engine::Camera& camera) const {
  const engine::ScreenSize screen = GetWorld().Screen();
  // A screen without height would make the ratio below a division by zero, so the camera keeps its
  // rect.
  if (screen.height == 0) return;
  const float a = (static_cast<float>(screen.width) / static_cast<float>(screen.height)) / targetAspectRatio;
  if (a < 1) {
    camera.rect = {0, (1 - a) * 0.5f, 1, a};
  } else {
    camera.rect = {(1 - 1 / a) * 0.5f, 0, 1 / a, 1};
  }
}

}  // namespace framework::GameManager
