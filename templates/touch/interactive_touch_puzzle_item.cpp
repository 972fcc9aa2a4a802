/*
 * Runs one card of a pairs game from press to outcome. OnPointerPress turns the card, starts an
 * idle timer, and either stores the card as OpenedItem or compares it with the one stored there. A
 * match goes through TrueResponse to CorrectSound and the stage check, a mismatch through
 * WrongSound to FalseResponse, which turns both cards back. The cards share OpenedItem,
 * pairCounter and wait through the manager, so OnStart must have found it before a press arrives.
 */
#include "templates/touch/interactive_touch_puzzle_item.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/stage_attribute.h"

namespace IntTouchPuzzle {

const engine::MethodTable& InteractiveTouchPuzzleItem::Methods() const {
  using I = InteractiveTouchPuzzleItem;
  static const engine::MethodTable table(Component::Methods(),
                                         {{"CorrectSound", engine::MethodTable::Bind(&I::CorrectSound)},
                                          {"WrongSound", engine::MethodTable::Bind(&I::WrongSound)},
                                          {"FalseResponse", engine::MethodTable::Bind(&I::FalseResponse)}});
  return table;
}

void InteractiveTouchPuzzleItem::OnStart() {
  frontImage = GetComponent<engine::SpriteRenderer>();
  backImage = Object().ChildCount() > 0 ? Object().ChildAt(0).GetComponent<engine::SpriteRenderer>()
                                        : engine::Ref<engine::SpriteRenderer>();
  // flipPuzzle sets both faces from frontImage alone, so the child's face has to start hidden for
  // one face to show at a time.
  if (backImage) backImage->SetEnabled(false);
  flipSound = GetComponent<engine::AudioSource>();
  particles = GetComponent<engine::ParticleSystem>();
  const engine::Ref<engine::SceneObject> manager = GetWorld().Find("GameManager");
  gameManager = manager ? manager->GetComponent<InteractiveTouchPuzzleGameManager>() : engine::Ref<InteractiveTouchPuzzleGameManager>();
  clickable = true;
}

namespace {

const engine::SceneObject& PairOf(const engine::SceneObject& card) {
  const engine::Ref<engine::SceneObject> pair = card.Parent();
  if (!pair) throw engine::MissingReferenceError("the card '" + card.name + "' is in no pair");
  return *pair;
}

}  // namespace

void InteractiveTouchPuzzleItem::OnPointerPress(const engine::PointerEvent&) {
  InteractiveTouchPuzzleGameManager& manager = *gameManager;
  TouchPuzzleState& puzzle = manager.Puzzle();
  if (!clickable || puzzle.wait) return;
  StartRoutine(Flip());
  PlayFlipSound();
  if (!manager.isTimerActive) manager.StartTimer();
  engine::SceneObject* opened = puzzle.OpenedItem.Get();
  if (!opened) {
    puzzle.OpenedItem = engine::Ref<engine::SceneObject>(&Object());
    return;
  }
  // A second press on the open card has already started its turn back, so the attempt is dropped
  // without counting as wrong.
  if (opened == &Object()) {
    puzzle.OpenedItem.Reset();
    return;
  }
  // Cards match by the names of their parents, so each pair of a stage needs a name of its own.
  if (PairOf(*opened).name != PairOf(Object()).name) {
    // Blocked from this press on, not only once the wrong sound starts: a third card pressed in
    // between would pair with the first and leave the game waiting for good.
    puzzle.wait = true;
    // Kept on this card because FalseResponse runs only on the second card and has to turn the
    // first one back too.
    m_wrongPartner = puzzle.OpenedItem;
    CallLater("WrongSound", 0.2);
    return;
  }
  TrueResponse();
  CallLater("CorrectSound", 0.1);
}

void InteractiveTouchPuzzleItem::PlayFlipSound() {
  if (flipSound && flipSound->clip) flipSound->Play();
}

void InteractiveTouchPuzzleItem::TrueResponse() {
  InteractiveTouchPuzzleGameManager& manager = *gameManager;
  ++manager.Puzzle().pairCounter;
  particles->Emit(particleAmount);
  clickable = false;
  for (const auto& other : PairOf(Object()).Children()) {
    // The card is told from its partner by name, so the two cards of a pair must be named
    // differently for the partner to be locked.
    if (other->name == Object().name) continue;
    if (const auto otherParticles = other->GetComponent<engine::ParticleSystem>()) otherParticles->Emit(particleAmount);
    if (const auto card = other->GetComponent<InteractiveTouchPuzzleItem>()) card->clickable = false;
  }
  manager.Puzzle().OpenedItem.Reset();
  manager.ResetTimer(true);
}

void InteractiveTouchPuzzleItem::CorrectSound() {
  InteractiveTouchPuzzleGameManager& manager = *gameManager;
  manager.ActiveStage()->GetComponent<framework::StageAttribute>()->PlayCorrectSound();
  manager.CheckWinStage();
}

void InteractiveTouchPuzzleItem::WrongSound() {
  InteractiveTouchPuzzleGameManager& manager = *gameManager;
  manager.AssestmentCheck();
  manager.Puzzle().wait = true;
  // The wrong pair stays visible for the returned time plus half a second: 1.2 gives a turn back
  // after 1.7 seconds.
  CallLater("FalseResponse", manager.ActiveStage()->GetComponent<framework::StageAttribute>()->PlayWrongSound() + 0.5);
}

void InteractiveTouchPuzzleItem::FalseResponse() {
  TouchPuzzleState& puzzle = gameManager->Puzzle();
  puzzle.wait = false;
  puzzle.OpenedItem.Reset();
  StartRoutine(Flip());
  if (const engine::Ref<engine::SceneObject> partner = m_wrongPartner) {
    m_wrongPartner.Reset();
    // The partner may have lost its component or its life since the press; its turn runs as a
    // routine of its own, not of this card.
    if (const auto card = partner->GetComponent<InteractiveTouchPuzzleItem>(); card && card->IsLive()) {
      card->StartRoutine(card->Flip());
    }
  }
}

void InteractiveTouchPuzzleItem::flipPuzzle() {
  const bool frontShown = frontImage->IsEnabled();
  frontImage->SetEnabled(!frontShown);
  backImage->SetEnabled(frontShown);
}

void InteractiveTouchPuzzleItem::SetAngle(int degrees) {
  engine::Transform& transform = GetTransform();
  engine::Vec3 angles = transform.EulerAngles();
  angles.y = static_cast<float>(degrees);
  transform.SetEulerAngles(angles);
}

engine::Routine InteractiveTouchPuzzleItem::Flip() {
  // The angles 0 to 90 take ten frames, the swap takes one while the card is edge-on, and 80 down
  // to 0 takes nine, with no wait after the last.
  for (int degrees = 0; degrees <= 90; degrees += flipStepDegrees) {
    SetAngle(degrees);
    co_await engine::NextFrame();
  }
  flipPuzzle();
  co_await engine::NextFrame();
  for (int degrees = 90 - flipStepDegrees; degrees >= 0; degrees -= flipStepDegrees) {
    SetAngle(degrees);
    if (degrees > 0) co_await engine::NextFrame();
  }
}

}  // namespace IntTouchPuzzle
