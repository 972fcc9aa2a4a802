/*
 * Turns play and stop requests into voices on the world's audio backend and works out from the
 * world's clock which of them still sound. Play() and PlayOneShot() both go through StartVoice(),
 * which notes the voice's id and end time in the main slot or the one-shot list. Stop(),
 * IsPlaying() and SyncVolume() compare those end times with the present; the backend is never
 * asked whether a voice has ended.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <limits>

#include "engine/audio/audio_system.h"
#include "engine/core/caption_board.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

FieldList<AudioSource> AudioSource::ContentFields() {
  return {{"clip", &AudioSource::clip},
          {"volume", &AudioSource::volume, "0..1"},
          {"loop", &AudioSource::loop},
          {"playOnStart", &AudioSource::playOnStart, "plays the clip whenever the source becomes live"},
          {"caption", &AudioSource::caption, "the words of the clip, shown while it plays when the host asks for captions"}};
}

const MethodTable& AudioSource::Methods() const {
  static const MethodTable table(Component::Methods(),
                                 {{"Play", MethodTable::Bind(&AudioSource::Play)},
                                  {"Stop", MethodTable::Bind(&AudioSource::Stop)}});
  return table;
}

// The playback state is left at its defaults: with copied voice ids, stopping the copy would end
// the original's sounds. A new setting has to be added to this list by hand.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      playOnStart(other.playOnStart),
      caption(other.caption) {}

double AudioSource::Now() const { return GetWorld().GetTime().time; }

void AudioSource::StartVoice(const std::shared_ptr<const AudioClip>& sound, float volumeScale, bool looping,
                             bool main) {
  AudioSystem& audio = AudioSystem::Of(GetWorld());
  AudioVoice voice;
  voice.id = audio.NextVoiceId();
  voice.clip = sound;
  // A scale above 1 can't push past full volume: 0.8 times 2 is sent as 1.
  voice.volume = std::clamp(volume * volumeScale, 0.0f, 1.0f);
  voice.loop = looping;
  // A clip of 2 seconds started at time 10 ends at 12; an infinite end keeps a looping voice
  // sounding in every later comparison.
  const double end = looping ? std::numeric_limits<double>::infinity() : Now() + sound->Length();
  audio.Backend().Start(voice);
  m_sentVolume = volume;
  if (main) {
    m_main = {voice.id, end, 1};
    CaptionBoard::Of(GetWorld()).Show(*this, caption, end);
  } else {
    m_oneShots.push_back({voice.id, end, volumeScale});
  }
}

void AudioSource::Play() {
  if (!IsLive()) {
    GetWorld().Log().Warning("audio: can not play the disabled audio source on '" + Object().Path() + "'");
    return;
  }
  if (m_main.voice) AudioSystem::Of(GetWorld()).Backend().Stop(m_main.voice);
  m_main = {0, 0, 1};
  if (clip) {
    StartVoice(clip, 1, loop, true);
  } else {
    CaptionBoard::Of(GetWorld()).Hide(*this);
  }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> once, float volumeScale) {
  if (!IsLive()) {
    GetWorld().Log().Warning("audio: can not play the disabled audio source on '" + Object().Path() + "'");
    return;
  }
  if (!once) return;
  const double now = Now();
  const auto ended = [now](const Sounding& s) { return s.end <= now; };
  // Finished shots are dropped only here and in Stop(), so this keeps the list from growing with
  // every shot played.
  m_oneShots.erase(std::remove_if(m_oneShots.begin(), m_oneShots.end(), ended), m_oneShots.end());
  StartVoice(once, volumeScale, false, false);
}

void AudioSource::Stop() {
  if (!m_main.voice && m_oneShots.empty()) return;
  CaptionBoard::Of(GetWorld()).Hide(*this);
  AudioBackend& backend = AudioSystem::Of(GetWorld()).Backend();
  const double now = Now();
  if (m_main.voice && m_main.end > now) backend.Stop(m_main.voice);
  for (const Sounding& shot : m_oneShots) {
    if (shot.end > now) backend.Stop(shot.voice);
  }
  m_main = {0, 0, 1};
  m_oneShots.clear();
}

bool AudioSource::IsPlaying() const {
  if (!m_main.voice && m_oneShots.empty()) return false;
  const double now = Now();
  if (m_main.voice && m_main.end > now) return true;
  return std::any_of(m_oneShots.begin(), m_oneShots.end(), [now](const Sounding& s) { return s.end > now; });
}

void AudioSource::SyncVolume() {
  if (volume == m_sentVolume || !IsPlaying()) return;
  m_sentVolume = volume;
  AudioBackend& backend = AudioSystem::Of(GetWorld()).Backend();
  const double now = Now();
  if (m_main.voice && m_main.end > now) backend.SetVolume(m_main.voice, std::clamp(volume, 0.0f, 1.0f));
  for (const Sounding& shot : m_oneShots) {
    // Same product as in StartVoice(), so a shot keeps its own scale: volume 0.5 and scale 0.5
    // give 0.25.
    if (shot.end > now) backend.SetVolume(shot.voice, std::clamp(volume * shot.volumeScale, 0.0f, 1.0f));
  }
}

void AudioSource::OnEnable() {
  // Called for its effect: it adds the audio system if the world has none, even when nothing is
  // played now.
  AudioSystem::Of(GetWorld());
  if (playOnStart && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
