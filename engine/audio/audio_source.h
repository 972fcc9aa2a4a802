#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/audio_clip.h"
#include "engine/content/field.h"
#include "engine/core/component.h"

namespace engine {

/// Plays audio clips through the world's audio backend. Several sources play at once. Whether it
/// is playing follows from the clip's exact length and the world's clock: a clip started at
/// frame time t plays until t + length (forever when looping). Volume changes reach the backend
/// by the end of the frame. A source that stops being live (disabled, object deactivated or
/// destroyed) stops its sounds; with `playOnStart` it plays its clip whenever it becomes live.
/// While its clip plays, its `caption` is on the world's `CaptionBoard`.
class AudioSource final : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool playOnStart = true;
  std::string caption;  // the clip's words, for captions

  AudioSource() = default;
  /// A copy takes the settings; it plays nothing.
  AudioSource(const AudioSource& other);

  /// Plays `clip` from its start, ending what it played before (one-shots go on). Without a clip
  /// nothing plays; on a source that is not live it logs a warning.
  void Play();
  /// Ends its clip and its one-shots.
  void Stop();
  /// Its clip or one of its one-shots is still sounding.
  bool IsPlaying() const;
  /// Plays `once` over whatever the source plays, at `volume` times `volumeScale`, without
  /// changing `clip`.
  void PlayOneShot(std::shared_ptr<const AudioClip> once, float volumeScale = 1);
  /// Seconds of `clip`; 0 without one.
  double ClipLength() const { return clip ? clip->Length() : 0; }

  /// Passes a changed volume on to the backend; the audio system calls it every frame.
  void SyncVolume();

  const MethodTable& Methods() const override;
  static FieldList<AudioSource> ContentFields();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Sounding {
    std::uint64_t voice;
    double end;  // world time it ends; infinite when looping
    float volumeScale;
  };
  double Now() const;
  void StartVoice(const std::shared_ptr<const AudioClip>& sound, float volumeScale, bool looping, bool main);

  Sounding m_main{0, 0, 1};
  std::vector<Sounding> m_oneShots;
  float m_sentVolume = 1;
};

}  // namespace engine
