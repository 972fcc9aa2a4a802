/*
 * Plays sounds through the browser's Web Audio, with the state kept in Module.playerAudio. Start
 * reads a clip's file and hands its bytes to the page the first time the file is played, then asks
 * for a voice; Stop and SetVolume reach that voice by its id. Decoding is asynchronous, so a voice
 * has an entry and a gain node before it has a source. The load call must come before the start
 * call, because a voice can wait only on a clip the page already knows.
 */
#include "engine/backend/web/web_audio_backend.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log_stream.h"

// Module.playerAudio: the context, decoded buffers by file ({buffer} or {waiting: [voices]}),
// and the playing voices by id ({source, gain}).
EM_JS(void, player_audio_load, (const char* fileText, const unsigned char* bytes, int size), {
  const audio = Module.playerAudio || (Module.playerAudio = {clips: {}, voices: {}});
  if (!audio.context) {
    audio.context = new AudioContext();
    // Browsers start the context suspended until the page has been touched.
    const resume = () => { if (audio.context.state !== "running") audio.context.resume(); };
    // Listening in the capture phase lets the context resume even when the touched element stops
    // the event from bubbling up.
    for (const event of ["pointerdown", "keydown", "touchstart"]) document.addEventListener(event, resume, true);
  }
  const file = UTF8ToString(fileText);
  const clip = {buffer: null, waiting: [], failed: false};
  audio.clips[file] = clip;
  const data = HEAPU8.slice(bytes, bytes + size).buffer;
  audio.context.decodeAudioData(data).then((buffer) => {
    clip.buffer = buffer;
    for (const start of clip.waiting) start();
    clip.waiting = [];
  }, () => {
    clip.failed = true;
    clip.waiting = [];
    console.warn("audio: " + file + " does not decode; it stays silent");
  });
});

// Without a clip, or with one that failed to decode, no entry is made and later calls for the
// voice do nothing. The id travels as a double, which is exact up to 2^53.
EM_JS(void, player_audio_start, (const char* fileText, double voice, float volume, int loop), {
  const audio = Module.playerAudio;
  const clip = audio && audio.clips[UTF8ToString(fileText)];
  if (!clip || clip.failed) return;
  const entry = {source: null, gain: audio.context.createGain(), stopped: false};
  entry.gain.gain.value = volume;
  entry.gain.connect(audio.context.destination);
  audio.voices[voice] = entry;
  const start = () => {
    if (entry.stopped) return;
    entry.source = audio.context.createBufferSource();
    entry.source.buffer = clip.buffer;
    entry.source.loop = !!loop;
    entry.source.connect(entry.gain);
    entry.source.onended = () => {
      entry.gain.disconnect();
      if (audio.voices[voice] === entry) delete audio.voices[voice];
    };
    entry.source.start();
  };
  if (clip.buffer) start(); else clip.waiting.push(start);
});

// The `stopped` mark matters for a voice still waiting on its clip: it has no source to stop, and
// its queued start checks the mark when the decoding ends.
EM_JS(void, player_audio_stop, (double voice), {
  const audio = Module.playerAudio;
  const entry = audio && audio.voices[voice];
  if (!entry) return;
  entry.stopped = true;
  if (entry.source) entry.source.stop();
  entry.gain.disconnect();
  delete audio.voices[voice];
});

// The gain node exists from the start, so a change made while the clip still decodes is heard when
// the sound begins.
EM_JS(void, player_audio_volume, (double voice, float volume), {
  const audio = Module.playerAudio;
  const entry = audio && audio.voices[voice];
  if (entry) entry.gain.gain.value = volume;
});

// Silences the voices but leaves the context and its listeners, so a backend made later on the
// same page uses them again.
EM_JS(void, player_audio_close, (), {
  const audio = Module.playerAudio;
  if (!audio) return;
  for (const id in audio.voices) {
    const entry = audio.voices[id];
    // Marked as in a single stop, so that starts still queued on a clip do not play after the
    // backend is gone.
    entry.stopped = true;
    if (entry.source) entry.source.stop();
  }
  audio.voices = {};
});

namespace engine::web {

WebAudioBackend::~WebAudioBackend() { player_audio_close(); }

void WebAudioBackend::Start(const AudioVoice& voice) {
  if (!voice.clip) return;
  const std::string file = voice.clip->File().string();
  // The file is entered before it is read, so one that cannot be read is not tried or logged
  // again; its later voices find no clip on the page and stay silent.
  if (m_loaded.insert(file).second) {
    std::ifstream in(voice.clip->File(), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading through stream buffer iterators leaves the stream's flags alone, so this catches a
    // file that did not open: it has the fail flag but not the end flag.
    if (!in.good() && !in.eof()) {
      m_log.Warning("audio: cannot read " + file + "; it stays silent");
      return;
    }
    // The page copies the bytes during this call, so the vector may go when the block ends.
    player_audio_load(file.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  }
  player_audio_start(file.c_str(), static_cast<double>(voice.id), voice.volume, voice.loop ? 1 : 0);
}

void WebAudioBackend::Stop(std::uint64_t voice) { player_audio_stop(static_cast<double>(voice)); }

void WebAudioBackend::SetVolume(std::uint64_t voice, float volume) {
  player_audio_volume(static_cast<double>(voice), volume);
}

}  // namespace engine::web
