/*
 * Keeps a wheel's list of items still to be found, tracks which item is in the window, and cycles
 * the hand hint with named timers. Contacts set `currentActiveItem`, the game manager judges it on
 * a press, and `CheckRouletteCompletion` shortens the list. The hint runs as a loop of show and
 * hide timers; a reset cancels them and, while items remain, starts the loop again after a pause.
 * An empty list therefore means both a locked wheel and no more hints.
 */
#include "templates/roulette/roulette_v3_logic.h"

#include <algorithm>

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/timers/named_timers.h"
#include "templates/roulette/roulette_v3_game_manager.h"
#include "templates/roulette/roulette_v3_item.h"

namespace roulette {

namespace {
// Each prefix is joined with the wheel's object name, so a wheel named "A" uses
// "PlaySliderAnimation_A". Timers are cancelled by that name alone, so it is what keeps the
// wheels' timers apart.
constexpr const char* kPlayRun = "PlaySliderAnimation_";
constexpr const char* kStopRun = "StopSliderAnimation_";
constexpr const char* kStartRun = "StartPeriodicAnimation_";
}  // namespace

engine::FieldList<RouletteV3Logic> RouletteV3Logic::ContentFields() {
  return {{"correctItemsValue", &RouletteV3Logic::correctItemsValue, "the value of each correct item of the wheel"}};
}

const engine::MethodTable& RouletteV3Logic::Methods() const {
  static const engine::MethodTable table(
      RouletteV2Logic::Methods(), {{"TriggerUserClicked", engine::MethodTable::Bind(&RouletteV3Logic::TriggerUserClicked)}});
  return table;
}

void RouletteV3Logic::OnStart() {
  engine::SceneObject& self = Object();
  sliderObject = self.FindChild("SlideInstruction");
  if (sliderObject) {
    sliderAnim = sliderObject->GetComponent<engine::SkeletonAnimation>();
    sliderObject->SetActive(false);
  }
  const std::vector<engine::Ref<RouletteV3Item>> items = self.GetComponentsInChildren<RouletteV3Item>();
  for (const std::string& wanted : correctItemsValue) {
    // The first item with the value is taken, so of two items sharing it only the first is
    // accepted as correct.
    const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item->value == wanted; });
    if (found == items.end()) {
      throw engine::MissingReferenceError("wheel " + self.name + " has no item with the value '" + wanted + "'");
    }
    correctItems.emplace_back((*found)->Object());
  }
  const engine::Ref<engine::SceneObject> manager = GetWorld().Find("GameManager");
  if (manager) gameManager = manager->GetComponent<RouletteV3GameManager>();
  slideSound = GetComponent<engine::AudioSource>();
}

// Starts the hint loop once. The flag stays set when the loop is stopped, otherwise the next frame
// would restart it and skip the pause after a press.
void RouletteV3Logic::OnFrame() {
  if (sliderObject && sliderAnim && !periodicSliderActivated) StartPeriodicAnimation();
}

void RouletteV3Logic::StartPeriodicAnimation() {
  // A wheel without a hand has no hint to cycle; left running, each showing would fail anew.
  if (!sliderObject || !sliderAnim) return;
  periodicSliderActivated = true;
  GetWorld().State<engine::NamedTimers>().Every(*this, TimerName(kPlayRun), sliderPeriodicDuration,
                                                [this] { PlaySliderAnimation(); });
}

void RouletteV3Logic::PlaySliderAnimation() {
  sliderObject->SetActive(true);
  engine::SkeletonAnimation& hand = *sliderAnim;
  // Restarts the hand's current animation from its beginning, looped; its name also picks the time
  // on screen, 4.6 seconds for the vertical hint and 3.1 for others by default. Both are shorter
  // than the default period of 10, so the hand is hidden before it is due again.
  sliderAnimType = hand.CurrentAnimation();
  hand.SetAnimation(0, sliderAnimType, true);
  const float shown = sliderAnimType == verticalHint ? sliderDurationVertical : sliderDurationHorizontal;
  GetWorld().State<engine::NamedTimers>().Once(*this, TimerName(kStopRun), shown, [this] { StopSliderAnimation(); });
}

void RouletteV3Logic::StopSliderAnimation() {
  if (sliderObject) sliderObject->SetActive(false);
}

// Hides the hand at once, since cancelling the stop timer removes what would have hidden it.
void RouletteV3Logic::StopPeriodicAnimation() {
  StopSliderAnimation();
  engine::NamedTimers& timers = GetWorld().State<engine::NamedTimers>();
  timers.Cancel(TimerName(kStopRun));
  timers.Cancel(TimerName(kPlayRun));
}

void RouletteV3Logic::RestartPeriodicAnimation() {
  GetWorld().State<engine::NamedTimers>().Once(*this, TimerName(kStartRun), sliderIddleDuration,
                                               [this] { StartPeriodicAnimation(); });
}

void RouletteV3Logic::TriggerResetPeriodicAnimation() {
  StopPeriodicAnimation();
  // A restart still pending from an earlier press is dropped, so the pause counts from the latest
  // one: presses at 0 and 5 seconds bring the loop back at 25 by default.
  GetWorld().State<engine::NamedTimers>().Cancel(TimerName(kStartRun));
  if (!correctItems.empty()) RestartPeriodicAnimation();
}

void RouletteV3Logic::CheckRouletteCompletion(RouletteV3Item& answerItem) {
  const auto found = std::find_if(correctItems.begin(), correctItems.end(),
                                  [&](const auto& item) { return item.Get() == &answerItem.Object(); });
  if (found != correctItems.end()) correctItems.erase(found);
  if (!correctItems.empty()) return;
  SetScrollEnabled(false);
  answerItem.animAtt.reset();
  // The answer press has already scheduled a restart for this wheel; with the list now empty, this
  // second reset cancels it and schedules none.
  TriggerResetPeriodicAnimation();
}

void RouletteV3Logic::TriggerUserClicked() { gameManager->userHasClicked = true; }

void RouletteV3Logic::OnPointerDown(const engine::PointerEvent& event) {
  RouletteV2Logic::OnPointerDown(event);
  RouletteV3GameManager& manager = *gameManager;
  // A total of zero means the stage is won and waiting for the change, so the wheel is locked
  // instead of reporting a press.
  if (manager.totalCorrectItems == 0) {
    SetScrollEnabled(false);
  } else {
    manager.userHasClicked = true;
  }
}

void RouletteV3Logic::OnContactBegin(engine::SceneObject& other) {
  const engine::Ref<RouletteV3Item> item = other.GetComponent<RouletteV3Item>();
  if (!item) return;
  // Only items of this wheel's own strip (item, content, view area, wheel) count.
  engine::Ref<engine::SceneObject> up(other);
  // Three steps lead from the item to its wheel; a shorter chain ends in null, which fails the
  // comparison below.
  for (int level = 0; level < 3 && up; ++level) up = up->Parent();
  if (up.Get() != &Object()) return;
  currentActiveItem = engine::Ref<engine::SceneObject>(other);
  if (slideSound) slideSound->Play();
  if (!item->alreadyCorrect) item->EnableHighlight();
}

// Only the look changes here. `currentActiveItem` stays, so the last item that entered is still
// the one judged until another enters.
void RouletteV3Logic::OnContactEnd(engine::SceneObject& other) {
  const engine::Ref<RouletteV3Item> item = other.GetComponent<RouletteV3Item>();
  if (item && !item->alreadyCorrect) item->DisableHighlight();
}

}  // namespace roulette
