#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/input/tappable.h"

namespace framework {

/// A stage's question: plays by itself once when its stage comes up after the previous stage has
/// gone (never for stage 1), and again on every press, growing a little while pressed.
class QuestionSound : public engine::Component, public engine::Tappable {
 public:
  engine::Ref<engine::AudioSource> questionSound;
  std::string stageName;
  bool isPlayed = false;
  engine::Vec3 activeScale;
  engine::Vec3 initialScale;


 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnPointerPress(const engine::PointerEvent& event) override;
  void OnPointerRelease(const engine::PointerEvent& event) override;
};

}  // namespace framework
