/*
 * Runs a countdown shown as text, with a sound at its end. InitializeTimer must find the text
 * before any other call here displays time; SetStartTime then arms the clock and CountDown steps
 * it once per frame. The final step and StopTimer both clear the running flag, but StopTimer keeps
 * the time left.
 */
#include "framework/timer.h"

#include <cmath>

#include "engine/core/access_modes.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"

namespace framework::timer {

void Timer::InitializeTimer() {
  m_timeText = Object().FindChild("TimerText")->GetComponent<engine::Text>();
  TimeUpSound = Object().GetComponent<engine::AudioSource>();
  m_startColor = m_timeText->color;
}

void Timer::SetStartTime(float time) {
  startTime = m_timeRemaining = time;
  timeIsRunning = true;
}

void Timer::CountDown() {
  // Without time pressure the countdown is not shown and never runs out.
  if (engine::AccessModes::Of(GetWorld()).untimed) {
    if (Object().ActiveSelf()) Object().SetActive(false);
    return;
  }
  if (m_timeRemaining > 0) {
    DisplayTime(m_timeRemaining);
    m_timeRemaining -= GetWorld().GetTime().deltaTime;
    // The text shows the time before this frame's subtraction, the colour the time after it.
    m_timeText->color = m_timeRemaining < 10 ? engine::Color{1, 0, 0, 1} : m_startColor;
    return;
  }
  GetWorld().Log().Info("Time has run out!");
  // The countdown ends before the sound plays, so a missing sound fails once, not every frame.
  m_timeRemaining = 0;
  DisplayTime(0);
  timeIsRunning = false;
  PlayTimeUpSound();
}

void Timer::StopTimer() {
  DisplayTime(m_timeRemaining);
  timeIsRunning = false;
}

void Timer::DisplayTime(float time) {
  // Keeps a partly used second visible: 59.5 becomes 60.5 and reads 01:00, and 0.4 still reads
  // 00:01.
  if (time > 0) time += 1;
  const float minutes = std::floor(time / 60);
  const float seconds = std::floor(std::fmod(time, 60.0f));
  m_timeText->text = engine::FormatComposite("{0:00}:{1:00}", {static_cast<int>(minutes), static_cast<int>(seconds)});
}

float Timer::PlayTimeUpSound() {
  stageAttribute->StopSound();
  engine::AudioSource& sound = *TimeUpSound;
  if (!sound.clip) return 0;
  if (sound.IsPlaying()) sound.Stop();
  sound.loop = false;
  sound.Play();
  return static_cast<float>(sound.ClipLength());
}

}  // namespace framework::timer
