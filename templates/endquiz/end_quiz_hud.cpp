/*
 * Finds one fighter's health objects and keeps them in step with the battle. SetupHUD comes first,
 * because ReduceHP and OnFrame use the references it resolves. The health number itself lives in
 * the EndQuizUnit and changes at once in ReduceHP, while the display follows over later frames:
 * OnFrame drains the enemy's bar and a routine breaks the player's heart. The two sides share
 * ReduceHP but part ways inside it, and the enemy running out of health also moves the battle into
 * ENEMY_ON_STATUS.
 */
#include "templates/endquiz/end_quiz_hud.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/color.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"
#include "templates/endquiz/end_quiz_battle_system.h"
#include "templates/endquiz/end_quiz_quiz_system.h"
#include "templates/endquiz/scene_lookup.h"

namespace endQuizBattle {

namespace {

const char* StateName(BattleState state) {
  switch (state) {
    case BattleState::START: return "START";
    case BattleState::PLAYERATTACK: return "PLAYERATTACK";
    case BattleState::ENEMYATTACK: return "ENEMYATTACK";
    case BattleState::ENEMY_ON_STATUS: return "ENEMY_ON_STATUS";
  }
  return "?";
}

}  // namespace

// The reference is held as the base component type, so each call casts it and throws if the battle
// is gone or of another type.
EndQuizBattleSystem& EndQuizHUD::Battle() const {
  const engine::Ref<EndQuizBattleSystem> battle = engine::RefCast<EndQuizBattleSystem>(battleSystem);
  if (!battle) throw std::runtime_error("endquiz: " + Object().Path() + " finds no EndQuizBattleSystem on \"GameManager\"");
  return *battle;
}

void EndQuizHUD::SetupHUD() {
  hudNameText = Child(Object(), "Name").GetComponent<engine::Text>();
  // Has to precede Unit() and GetUnitHealth(): it sets the unitProperties that Unit() dereferences
  // and the unitType that GetUnitHealth() branches on.
  GetUnitType();
  hudNameText->text = Unit().unitName;
  GetUnitHealth();
  const engine::Ref<engine::SceneObject> parent = Object().Parent();
  const engine::Ref<engine::SceneObject> grandparent = parent ? parent->Parent() : nullptr;
  if (!grandparent) throw std::runtime_error("endquiz: " + Object().Path() + " is not under the battle");
  battleSystem = Child(*grandparent, "GameManager").GetComponent<EndQuizBattleSystem>();
  // The result is dropped on purpose; the call makes a missing battle fail during set-up rather
  // than at the first hit.
  Battle();
}

void EndQuizHUD::GetUnitType() {
  unitType = Object().name.find("Player") != std::string::npos ? UnitType::PLAYER : UnitType::ENEMY;
  const char* station = unitType == UnitType::PLAYER ? "PlayerBattleStation" : "EnemyBattleStation";
  battleStation = GetWorld().Find(station);
  if (!battleStation) throw std::runtime_error(std::string("endquiz: no object \"") + station + "\"");
  unitProperties = Child(*battleStation, "Unit").GetComponent<EndQuizUnit>();
  if (!unitProperties) throw std::runtime_error(std::string("endquiz: ") + station + "/Unit has no EndQuizUnit");
}

void EndQuizHUD::GetUnitHealth() {
  healthTransform = Child(Object(), "Health");
  if (unitType == UnitType::ENEMY) {
    enemyHealth = healthTransform->GetComponent<engine::Slider>();
    SetEnemyMaxHealth();
    enemyStunnedText = Child(*healthTransform, "StatusText");
    textComponent = enemyStunnedText->GetComponent<engine::Text>();
    // Keeps the caption before StatusTextBlink starts blanking the label, since the label itself
    // is the only other place that holds it.
    statusText = textComponent->text;
    enemyStunnedText->SetActive(false);
    return;
  }
  // Hearts are stored in child order, so a heart's index can be compared with the health. Each
  // starts undamaged with its animator off, which PlayerHeartBreakAnim turns on when that heart is
  // lost.
  playerHearts.clear();
  for (const engine::Ref<engine::SceneObject>& heart : healthTransform->Children()) {
    playerHearts.push_back(heart);
    Child(*heart, "HeartDamaged").SetActive(false);
    heart->GetComponent<engine::Animator>()->SetEnabled(false);
  }
  Unit().currentHealth = Unit().maxHealth;
}

void EndQuizHUD::SetEnemyMaxHealth() {
  const engine::Ref<engine::SceneObject> parent = Object().Parent();
  if (!parent) throw std::runtime_error("endquiz: " + Object().Path() + " has no parent");
  const engine::Ref<EndQuiz_QuizSystem> quiz = Child(*parent, "QuestionUI").GetComponent<EndQuiz_QuizSystem>();
  EndQuizUnit& unit = Unit();
  // Ten questions give a health of 8. The cast comes before the subtraction, so a set of one
  // question gives -1 instead of wrapping around as an unsigned size would.
  unit.maxHealth = static_cast<int>(quiz->questionSet.size()) - 2;
  unit.currentHealth = unit.maxHealth;
  engine::Slider& bar = *enemyHealth;
  bar.SetMaxValue(static_cast<float>(unit.maxHealth));
  bar.SetValue(bar.maxValue);
}

void EndQuizHUD::ReduceHP() {
  EndQuizUnit& unit = Unit();
  if (!unit.getStatus) --unit.currentHealth;
  // With a health of 1, a hit brings it to 0, and this branch sets the status and puts it back to
  // 1. From then on the status stops the decrement above, so further hits leave the enemy at 1.
  if (unitType == UnitType::ENEMY && unit.currentHealth == 0) {
    unit.getStatus = true;
    unit.currentHealth = 1;
    Battle().state = BattleState::ENEMY_ON_STATUS;
    // The caption being hidden means no blinking has started yet, so the trigger and the routine
    // are not started twice.
    if (!enemyStunnedText->ActiveSelf()) {
      enemyStunnedText->SetActive(true);
      unit.Trigger("getStatus");
      StartRoutine(StatusTextBlink());
    }
  }
  // The heart to break is looked up from the health already lowered above: with three hearts, the
  // first hit leaves 2 and breaks the heart at index 2.
  if (unitType == UnitType::PLAYER) {
    GetWorld().Log().Info(StateName(Battle().state));
    if (Battle().state != BattleState::ENEMY_ON_STATUS) StartRoutine(PlayerHeartBreakAnim());
    return;
  }
  if (unit.getStatus) return;
  startReduceHealth = true;
  // Read before OnFrame drains this hit, so the colour reflects the bar as it stood beforehand. On
  // a bar from 0 to 8, the hit from 6 to 5 sees about 0.75 and changes nothing; the next sees
  // about 0.625 and turns it yellow.
  const float shown = enemyHealth->NormalizedValue();
  const engine::Ref<engine::SceneObject> fill = healthTransform->FindChild("HealthBar");
  if (!fill) throw std::runtime_error("endquiz: " + healthTransform->Path() + " has no child \"HealthBar\"");
  engine::Image& image = *fill->GetComponent<engine::Image>();
  if (shown <= 0.7f && shown > 0.4f) image.color = *engine::ParseHexColor(yellowHexCode);
  if (shown <= 0.4f) image.color = *engine::ParseHexColor(redHexCode);
}

void EndQuizHUD::OnFrame() {
  if (!startReduceHealth) return;
  engine::Slider& bar = *enemyHealth;
  // Scaling by the frame time makes one health point take about half a second at a speed of 2,
  // whatever the frame rate.
  bar.SetValue(bar.value - REDUCE_HEALTH_SPEED * static_cast<float>(GetWorld().GetTime().deltaTime));
  // With fewer than three questions the bar starts at or below the health it drains to; it ends
  // at its bottom then, so the turn goes on.
  if (bar.value <= static_cast<float>(Unit().currentHealth) || bar.value <= std::min(bar.minValue, bar.maxValue)) {
    startReduceHealth = false;
  }
}

engine::Routine EndQuizHUD::StatusTextBlink() {
  // Checked once per full on-off cycle, so hiding the caption ends the routine after the current
  // pair of waits.
  while (enemyStunnedText && enemyStunnedText->ActiveSelf()) {
    textComponent->text = statusText;
    co_await engine::WaitSeconds(blinkTime);
    textComponent->text = "";
    co_await engine::WaitSeconds(blinkTime);
  }
}

engine::Routine EndQuizHUD::PlayerHeartBreakAnim() {
  const int index = Unit().currentHealth;
  if (index < 0 || index >= static_cast<int>(playerHearts.size())) {
    throw std::out_of_range("endquiz: no heart " + std::to_string(index) + " to break (" +
                            std::to_string(playerHearts.size()) + " hearts)");
  }
  const engine::Ref<engine::SceneObject> heart = playerHearts[static_cast<std::size_t>(index)];
  const engine::Ref<engine::Animator> animator = heart->GetComponent<engine::Animator>();
  animator->SetEnabled(true);
  // A normalized time above 1 means the animation has played through once; only then is the
  // heart's image swapped for its damaged one.
  co_await engine::WaitUntil([animator] { return !animator || animator->CurrentState().normalizedTime > 1; });
  animator->SetEnabled(false);
  heart->GetComponent<engine::Image>()->SetEnabled(false);
  Child(*heart, "HeartDamaged").SetActive(true);
}

}  // namespace endQuizBattle
