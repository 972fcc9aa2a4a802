/*
 * Checks when an audio source counts as playing and what it asks of the sound backend. Each test
 * builds an AudioWorld, gives a source a clip and starts it, then advances time by stepping the
 * world. Results are read from two sides: the source's own state, and the entries that the
 * AudioRecorder behind the world's AudioSystem has logged. No sound file is needed, since clips
 * are made from a path and a length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_recorder.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

// The length is turned into frames at 48000 a second, so 0.5 s gives 24000; the cast drops a
// fraction of a frame.
std::shared_ptr<const AudioClip> Clip(const std::string& path, double seconds) {
  return std::make_shared<AudioClip>(path, path, static_cast<std::int64_t>(seconds * 48000), 48000, 1);
}

struct AudioWorld : testing::TestWorld {
  AudioSource& source;
  // The base class is built first, so the world already exists when MakeSource adds the speaker to
  // it.
  AudioWorld() : source(MakeSource(world)) {}
  static AudioSource& MakeSource(World& w) {
    AudioSource& made = w.CreateObject("Speaker").AddComponent<AudioSource>();
    // Off, so that the speaker is silent until a test plays it.
    made.playOnStart = false;
    return made;
  }
  // The cast to a reference throws std::bad_cast if the world has another backend.
  AudioRecorder& Recorder() { return dynamic_cast<AudioRecorder&>(AudioSystem::Of(world).Backend()); }
  /// Frames of 1/60 s until the source stops playing; -1 after `limit` frames.
  int FramesUntilSilent(int limit = 1000) {
    for (int frame = 1; frame <= limit; ++frame) {
      world.Step();
      if (!source.IsPlaying()) return frame;
    }
    return -1;
  }
};

TEST(AudioSource, IsPlayingTurnsFalseAfterTheClipLength) {
  AudioWorld audio;
  audio.world.Step();
  audio.source.clip = Clip("sounds/bell.wav", 0.5);
  EXPECT_DOUBLE_EQ(audio.source.ClipLength(), 0.5);
  audio.source.Play();
  EXPECT_TRUE(audio.source.IsPlaying());
  // 0.5 s at 60 frames a second is 30 steps.
  EXPECT_EQ(audio.FramesUntilSilent(), 30);
  EXPECT_EQ(audio.Recorder().StartedClips(), (std::vector<std::string>{"sounds/bell.wav"}));

  // Looping plays until stopped; playing again restarts.
  audio.source.loop = true;
  audio.source.Play();
  // 200 frames are about 3.3 s, more than six lengths of the clip.
  EXPECT_EQ(audio.FramesUntilSilent(200), -1);
  audio.source.Play();
  audio.source.Stop();
  EXPECT_FALSE(audio.source.IsPlaying());
  const auto& entries = audio.Recorder().Entries();
  ASSERT_GE(entries.size(), 2u);
  // The last two entries belong to the second Play and the Stop after it.
  EXPECT_EQ(entries[entries.size() - 2].kind, AudioRecorder::Kind::Start);
  EXPECT_EQ(entries.back().kind, AudioRecorder::Kind::Stop);
}

TEST(AudioSource, AOneShotPlaysOverTheClipWithoutReplacingIt) {
  AudioWorld audio;
  audio.world.Step();
  audio.source.clip = Clip("music.ogg", 10);
  audio.source.volume = 0.5f;
  audio.source.Play();
  audio.source.PlayOneShot(Clip("pop.wav", 0.25), 0.4f);
  EXPECT_EQ(audio.source.clip->Path(), "music.ogg");
  // The one-shot's scale is multiplied by the source's volume: 0.5 * 0.4 = 0.2.
  EXPECT_FLOAT_EQ(audio.Recorder().Entries().back().volume, 0.2f);

  audio.source.volume = 1;  // reaches both voices by the end of the frame
  audio.world.Step();
  int volumeChanges = 0;
  for (const auto& entry : audio.Recorder().Entries()) volumeChanges += entry.kind == AudioRecorder::Kind::Volume;
  // One entry for the clip and one for the one-shot, which lasts 0.25 s and is still sounding.
  EXPECT_EQ(volumeChanges, 2);

  audio.source.Stop();
  EXPECT_FALSE(audio.source.IsPlaying());
}

TEST(AudioSource, PlaysOnStartAndStopsWhenItStopsBeingLive) {
  AudioWorld audio;
  AudioSource& music = audio.world.CreateObject("Music").AddComponent<AudioSource>();
  music.clip = Clip("music.ogg", 10);
  // The clip was set after the component was added, so the object is switched off and on to become
  // live again with it.
  music.Object().SetActive(false);
  music.Object().SetActive(true);  // playOnStart: plays when it becomes live
  EXPECT_TRUE(music.IsPlaying());
  music.Object().SetActive(false);
  EXPECT_FALSE(music.IsPlaying());

  music.Play();  // not live: nothing plays
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(audio.Count(LogType::Warning), 1);

  audio.source.Play();  // no clip: nothing plays, nothing logged
  EXPECT_FALSE(audio.source.IsPlaying());
  EXPECT_EQ(audio.Count(LogType::Warning), 1);
}

TEST(AudioSource, ACopyTakesTheSettingsButPlaysNothing) {
  AudioWorld audio;
  audio.source.clip = Clip("music.ogg", 10);
  // The original is playing when it is copied, so a copied playing state would show.
  audio.source.Play();
  SceneObject& copy = audio.world.Instantiate(audio.source.Object());
  const Ref<AudioSource> copied = copy.GetComponent<AudioSource>();
  EXPECT_EQ(copied->clip, audio.source.clip);
  EXPECT_FALSE(copied->IsPlaying());
}

}  // namespace
}  // namespace engine
