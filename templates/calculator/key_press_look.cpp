/*
 * Shows a key as pressed and turns it back after a short delay. Of collects the two images and
 * throws if one is absent, so Press can use them unchecked; ReleaseLater checks them again, since
 * they may be gone when the timer fires.
 */
#include "templates/calculator/key_press_look.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/timers/named_timers.h"

namespace calculator {

KeyPressLook KeyPressLook::Of(const engine::SceneObject& key) {
  KeyPressLook look;
  look.image = key.GetComponent<engine::Image>();
  look.pressed = key.ChildAt(0).GetComponent<engine::Image>();
  if (!look.image || !look.pressed) {
    throw engine::MissingReferenceError("calculator: " + key.Path() +
                                        " needs an Image and an Image on its first child (the pressed look)");
  }
  return look;
}

// The sound sits on the parent, so keys under one parent share it; without a parent, source or
// clip the press is silent.
void KeyPressLook::PlayClick(const engine::SceneObject& key) {
  const engine::Ref<engine::SceneObject> parent = key.Parent();
  if (!parent) return;
  const engine::Ref<engine::AudioSource> click = parent->GetComponent<engine::AudioSource>();
  if (click && click->clip) click->Play();
}

void KeyPressLook::Press(engine::Component& owner) const {
  PlayClick(owner.Object());
  image->SetEnabled(false);
  pressed->SetEnabled(true);
  ReleaseLater(owner);
}

void KeyPressLook::ReleaseLater(engine::Component& owner) const {
  // A timer rather than a routine with the look as its parameter: clang 14 cannot build such a
  // routine under the fuzzers' coverage instrumentation.
  const KeyPressLook look = *this;
  // The callback holds its own copy of the look, because this object need not live until the timer
  // fires.
  owner.Object().GetWorld().State<engine::NamedTimers>().Once(owner, "KeyPressLook", pressSeconds, [look] {
    if (look.image) look.image->SetEnabled(true);
    if (look.pressed) look.pressed->SetEnabled(false);
  });
}

}  // namespace calculator
