/*
 * Runs the calculator pop-up: its animations, its command keys and its dragging. OnEnable finds
 * the parts and binds the keys, and the other methods rely on what it stored. PopUpCalculator
 * starts the opening animation and later turns the animator off. The answer and delete keys act
 * through `exercise`, which must be set before a key is pressed. The canvas group decides whether
 * the pop-up is visible and takes the pointer, both while dragging and after closing.
 */
#include "templates/calculator/calculator_v2_calculator_logic.h"

#include <string>

#include "engine/core/engine_errors.h"
#include "engine/core/log_stream.h"
#include "engine/core/pointer_event.h"
#include "engine/core/random_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "templates/calculator/calculator_v2_space_attribute.h"

namespace calculatorV2 {

// PopUpCalculator names its delayed call by the text "DisableAnimator", so that string and the
// entry here have to change together.
const engine::MethodTable& CalculatorV2CalculatorLogic::Methods() const {
  static const engine::MethodTable table(
      Component::Methods(), {{"DisableAnimator", engine::MethodTable::Bind(&CalculatorV2CalculatorLogic::DisableAnimator)},
                             {"HideCalculator", engine::MethodTable::Bind(&CalculatorV2CalculatorLogic::HideCalculator)}});
  return table;
}

// A missing child and a child without a Button end in the same error, so callers may dereference
// the result without a test. Reads `calcKeypad`, which OnEnable must have set first.
engine::Ref<engine::Button> CalculatorV2CalculatorLogic::Key(const char* name) const {
  const engine::Ref<engine::SceneObject> key = calcKeypad->FindChild(name);
  const engine::Ref<engine::Button> button = key ? key->GetComponent<engine::Button>() : engine::Ref<engine::Button>();
  if (!button) throw engine::MissingReferenceError("calculator v2: " + calcKeypad->Path() + " has no button \"" + name + "\"");
  return button;
}

void CalculatorV2CalculatorLogic::OnEnable() {
  engine::World& world = GetWorld();
  const engine::Ref<engine::SceneObject> board = world.Find("CalculatorV2");
  canvas = board ? board->GetComponent<engine::Canvas>() : engine::Ref<engine::Canvas>();
  canvasGroup = Object().GetComponent<engine::CanvasGroup>();
  anim = Object().GetComponent<engine::Animator>();
  audioSources = Object().GetComponents<engine::AudioSource>();
  limitedSpaceAudio = audioSources.empty() ? engine::Ref<engine::AudioSource>() : audioSources.front();
  // Without an animator the duration keeps its initial 0.
  if (anim) popAnimDuration = anim->ClipLength(popAnimName);
  calcKeypad = Object().FindPath("Container/Keypad");
  if (!calcKeypad) throw engine::MissingReferenceError("calculator v2: " + Object().Path() + " has no \"Container/Keypad\"");
  // Each listener holds this reference and tests it on every press, so a press that finds it empty
  // does nothing.
  const engine::Ref<CalculatorV2CalculatorLogic> self(this);
  const auto bind = [&self](engine::Button& button, void (CalculatorV2CalculatorLogic::*press)()) {
    button.AddListener([self, press] {
      if (self) ((*self).*press)();
    });
  };
  closeButton = Key("Close");
  answerButton = Key("Answer");
  delButton = Key("Delete");
  bind(*closeButton, &CalculatorV2CalculatorLogic::HideCalculator);
  bind(*answerButton, &CalculatorV2CalculatorLogic::AnswerButtonClick);
  bind(*delButton, &CalculatorV2CalculatorLogic::DeleteButtonClick);
}

// The argument is evaluated first: ShowCalculator fires the trigger, and the clip length it
// returns becomes the delay before the animator is switched off.
void CalculatorV2CalculatorLogic::PopUpCalculator() { CallLater("DisableAnimator", ShowCalculator()); }

float CalculatorV2CalculatorLogic::ShowCalculator() {
  engine::Animator& animator = *anim;
  if (!animator.IsEnabled()) animator.SetEnabled(true);
  animator.SetTrigger(calcPopTrigger);
  return popAnimDuration;
}

void CalculatorV2CalculatorLogic::DisableAnimator() { anim->SetEnabled(false); }

void CalculatorV2CalculatorLogic::HideCalculator() {
  engine::Animator& animator = *anim;
  // DisableAnimator has normally switched the animator off after the pop-up, so it must be enabled
  // again before the hide trigger is set.
  if (!animator.IsEnabled()) animator.SetEnabled(true);
  animator.SetTrigger(calcHideTrigger);
  CalculatorV2Exercise& owner = *exercise;
  if (owner.panel) owner.panel->SetActive(false);
  if (owner.activeSpace) {
    CalculatorV2SpaceAttribute& space = CalculatorV2Exercise::SpaceOf(*owner.activeSpace);
    if (!space.alreadyCorrect) space.SetImage(false, false, false);
  }
  StartRoutine(HiddenAfter(animator.ClipLength(hideAnimName)));
}

// The animator moves no properties, so the end of the hide animation is shown here: a closed
// calculator must neither show nor take key presses.
engine::Routine CalculatorV2CalculatorLogic::HiddenAfter(double seconds) {
  co_await engine::WaitSeconds(seconds);
  if (!canvasGroup) co_return;
  canvasGroup->alpha = 0;
  canvasGroup->blocksRaycasts = false;
  canvasGroup->interactable = false;
}

void CalculatorV2CalculatorLogic::AnswerButtonClick() {
  // Checking comes before the key sound: when the equation does not evaluate, CheckAnswer throws
  // and no sound is played.
  exercise->CheckAnswer();
  PlayKeyAudio();
}

void CalculatorV2CalculatorLogic::DeleteButtonClick() {
  PlayKeyAudio();
  const CalculatorV2Exercise& owner = *exercise;
  if (!owner.activeSpace) return;
  // Typed() gives a reference to the space's own text, so removing the last character edits it in
  // place: "125" becomes "12". The empty test is needed because pop_back on an empty string is
  // undefined.
  std::string& typed = CalculatorV2Exercise::SpaceOf(*owner.activeSpace).Typed();
  if (!typed.empty()) typed.pop_back();
}

void CalculatorV2CalculatorLogic::PlayKeyAudio() {
  if (audioSources.size() < 3) {
    throw engine::IndexError("calculator v2: " + Object().Path() + " needs three AudioSources (space full, two key sounds)");
  }
  // A draw of 0 gives index 1 and a draw of 1 gives index 2, which skips the space-full sound at
  // index 0 and is why three sources are required.
  audioSources[static_cast<std::size_t>(1 + GetWorld().Random().Range(0, 2))]->Play();
}

void CalculatorV2CalculatorLogic::OnPointerDown(const engine::PointerEvent&) { GetWorld().Log().Info("OnPointerDown"); }

void CalculatorV2CalculatorLogic::OnBeginDrag(const engine::PointerEvent&) {
  engine::CanvasGroup& group = *canvasGroup;
  group.alpha = 1;
  // While dragged, the pop-up lets pointers through; OnEndDrag must turn this back on or the keys
  // would stay dead.
  group.blocksRaycasts = false;
}

void CalculatorV2CalculatorLogic::OnDrag(const engine::PointerEvent& event) {
  engine::RectTransform& rect = *Object().GetComponent<engine::RectTransform>();
  // The pointer's movement is divided by the canvas scale to get layout units: at scale 2, a
  // movement of 10 shifts the calculator by 5. Without a canvas the movement is used as it is.
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  const engine::Vec2 at = rect.AnchoredPosition();
  rect.SetAnchoredPosition({at.x + event.delta.x / scale, at.y + event.delta.y / scale});
  // A child flinging the calculator must not lose it off the screen.
  rect.KeepOnScreen();
}

void CalculatorV2CalculatorLogic::OnEndDrag(const engine::PointerEvent&) {
  engine::CanvasGroup& group = *canvasGroup;
  group.alpha = 1;
  group.blocksRaycasts = true;
}

}  // namespace calculatorV2
