#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "framework/stage_attribute.h"

namespace framework::timer {

/// A stage countdown shown as "mm:ss" on the child "TimerText": red below ten seconds, a time-up
/// sound at zero. It does not count by itself: the template calls `CountDown()` every frame while
/// `timeIsRunning`, and decides what happens at zero.
class Timer : public engine::Component {
 public:
  bool timeIsRunning = false;
  engine::Ref<StageAttribute> stageAttribute;
  float startTime = 0;
  engine::Ref<engine::AudioSource> TimeUpSound;


  void InitializeTimer();
  void SetStartTime(float time);
  /// One step: shows the time and subtracts the frame's duration; the step after the one that
  /// reaches zero logs "Time has run out!", plays the time-up sound and stops. When the host asks
  /// for no time pressure it hides the timer instead, and the time never runs out.
  void CountDown();
  /// Shows the remaining time and stops; the time left stays.
  void StopTimer();
  float TimeRemaining() const { return m_timeRemaining; }

 protected:
  void OnStart() override { InitializeTimer(); }

 private:
  void DisplayTime(float time);
  float PlayTimeUpSound();

  engine::Ref<engine::Text> m_timeText;
  float m_timeRemaining = 0;
  engine::Color m_startColor;
};

}  // namespace framework::timer
