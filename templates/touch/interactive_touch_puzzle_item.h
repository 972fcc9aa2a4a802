#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/input/tappable.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "templates/touch/interactive_touch_puzzle_game_manager.h"

namespace IntTouchPuzzle {

/// One card of the memory game: its own sprite is the face shown at the start, its first
/// child's sprite the other face. A press on its collider turns it over; the second card of an
/// attempt decides: the same pair (the cards' parents have one name) stays open and sparkles, a
/// different pair turns back after the wrong sound.
class InteractiveTouchPuzzleItem : public engine::Component, public engine::Tappable {
 public:
  static constexpr int particleAmount = 10;
  static constexpr int flipStepDegrees = 10;

  engine::Ref<engine::SpriteRenderer> frontImage;
  engine::Ref<engine::SpriteRenderer> backImage;
  engine::Ref<InteractiveTouchPuzzleGameManager> gameManager;
  engine::Ref<engine::AudioSource> flipSound;
  engine::Ref<engine::ParticleSystem> particles;
  bool clickable = true;

  const engine::MethodTable& Methods() const override;
  bool TakesTapsNow() const override { return clickable; }

  /// Turns the card over, one 10° step a frame: to 90° about the vertical axis, the faces swap,
  /// back to 0°; twenty frames in all.
  engine::Routine Flip();

 protected:
  void OnStart() override;
  void OnPointerPress(const engine::PointerEvent& event) override;

 private:
  void PlayFlipSound();
  void TrueResponse();
  void CorrectSound();
  void WrongSound();
  void FalseResponse();
  void flipPuzzle();
  void SetAngle(int degrees);

  // The first card of the wrong pair this card completed; it turns back with this one.
  engine::Ref<engine::SceneObject> m_wrongPartner;
};

}  // namespace IntTouchPuzzle
