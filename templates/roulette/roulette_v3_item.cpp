/*
 * Switches an item between its three looks and plays its responses. Each look change first makes
 * sure the children have been found, so it does not depend on a start step. Finding an item sets
 * `alreadyCorrect`, which the wheel reads to leave the look alone from then on, and fills
 * `animAtt`, which both the particles and the later shake need.
 */
#include "templates/roulette/roulette_v3_item.h"

#include "engine/core/routine.h"
#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/vibration.h"

namespace roulette {

RouletteV3Item::ItemAnimAttribute::ItemAnimAttribute(engine::Ref<engine::Animator> itemAnimator)
    : animator(itemAnimator), wrongAnimTime(itemAnimator ? itemAnimator->ClipLength(wrongAnimName) : 0) {}

engine::FieldList<RouletteV3Item> RouletteV3Item::ContentFields() {
  return {{"value", &RouletteV3Item::value, "the item's answer value"}};
}

void RouletteV3Item::FindLooks() {
  // Particles are not part of this test, nor of the check below: an item without them works until
  // a response has to emit them.
  if (m_deactiveImage && m_highlightImage && m_correctImage) return;
  engine::SceneObject& self = Object();
  m_deactiveImage = self.FindChild("DefaultImage");
  m_highlightImage = self.FindChild("HighlightImage");
  m_correctImage = self.FindChild("CorrectImage");
  const engine::Ref<engine::SceneObject> particles = self.FindChild("Particles");
  m_particle = particles ? particles->GetComponent<engine::ParticleSystem>() : engine::Ref<engine::ParticleSystem>();
  for (const auto* image : {&m_deactiveImage, &m_highlightImage, &m_correctImage}) {
    if (!*image) throw engine::MissingReferenceError("RouletteV3Item " + self.name + " is missing a look child");
  }
}

// Needs `FindLooks` to have run, as the three looks are used without a null test.
void RouletteV3Item::ShowOnly(const engine::Ref<engine::SceneObject>& look) {
  for (const auto* image : {&m_deactiveImage, &m_highlightImage, &m_correctImage}) {
    (*image)->SetActive(image->Get() == look.Get());
  }
}

void RouletteV3Item::EnableHighlight() {
  FindLooks();
  ShowOnly(m_highlightImage);
}

void RouletteV3Item::DisableHighlight() {
  FindLooks();
  ShowOnly(m_deactiveImage);
}

void RouletteV3Item::EnableCorrect() {
  FindLooks();
  alreadyCorrect = true;
  // The shake is taken before the response, so that an item whose correct look is animated
  // bursts its particles when it is found, not only when found again.
  const engine::Ref<engine::Animator> animator = m_correctImage->GetComponent<engine::Animator>();
  if (animator) animAtt.emplace(animator);
  CorrectResponse();
  ShowOnly(m_correctImage);
}

void RouletteV3Item::CorrectResponse() {
  engine::Vibration::Vibrate(GetWorld());
  // Without an animated correct look there is only the vibration, and missing particles are no
  // error.
  if (!animAtt) return;
  if (!m_particle) throw engine::MissingReferenceError("RouletteV3Item " + Object().name + " has no Particles");
  m_particle->Emit(ItemAnimAttribute::particleEmitCount);
}

void RouletteV3Item::WrongResponseAnimation() {
  if (!animAtt) return;
  StartRoutine(Shake(animAtt->animator, animAtt->wrongAnimTime));
}

// Both arguments are taken by value and live in the routine, so the wheel may clear `animAtt`
// while the shake is still waiting.
engine::Routine RouletteV3Item::Shake(engine::Ref<engine::Animator> shaker, float seconds) {
  shaker->SetTrigger(ItemAnimAttribute::wrongTriggerAnim);
  co_await engine::WaitSeconds(seconds);
  shaker->ResetTrigger(ItemAnimAttribute::wrongTriggerAnim);
}

}  // namespace roulette
