#include "apps/player/window_play.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "apps/player/frame_pacer.h"
#include "apps/player/window/window_input_file.h"
#include "apps/player/window/window_module.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/sdl/sdl_audio_backend.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/access_modes.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/switch_scan.h"
#include "engine/webview/web_view_pointer.h"
#include "engine/core/scene_object.h"
#include "engine/webview/web_view_object.h"
#include "engine/webview/web_view_system.h"
#include "hosts/cli/host_message_reader.h"
#include "hosts/script/script_recorder.h"
#include "hosts/script/script_runner.h"
#ifdef PLAYER_WITH_WEBKIT
#include "engine/backend/webkit/webkit_backend.h"
#endif

namespace player {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;  // pacing when presenting does not wait for the display

engine::WebViewPage::PointerAction PageAction(const engine::sdl::PointerInput& input) {
  using From = engine::sdl::PointerInput::Kind;
  using To = engine::WebViewPage::PointerAction;
  return input.kind == From::Down ? To::Down : input.kind == From::Up ? To::Up : To::Move;
}

hosts::RecordedPointer Recorded(const engine::sdl::PointerInput& input) {
  using From = engine::sdl::PointerInput::Kind;
  using To = hosts::RecordedPointer::Kind;
  const To kind = input.kind == From::Down ? To::Down : input.kind == From::Up ? To::Up : To::Move;
  return {kind, input.id, input.position};
}

/// One window session: the frames as the window runs them, what reaches the game before each,
/// the screenshot and the recording. Until the game scene runs (the launcher's start-up) the
/// pointer is not passed on, so that a recording starts where a replay's steps start.
class WindowSession {
 public:
  WindowSession(const PlayOptions& options, PlayerSession& session, engine::sdl::SdlWindow& window,
                std::vector<ScheduledInput> input)
      : m_options(options), m_session(session), m_world(session.World()), m_window(window), m_input(std::move(input)) {}
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;
  ~WindowSession() { engine::WebViewSystem::Of(m_world).SetPageMessageWatcher({}); }

  /// One frame: events, the frame itself, drawing.
  void Frame();
  /// Delivers a host message (on the main thread), recording it once play has begun.
  void Deliver(const hosts::HostMessage& message);
  /// Ends the session: a screenshot not yet taken shows the last frame; the recording is written.
  bool Finish();

 private:
  void Begin();
  void TakeScreenshot();

  const PlayOptions& m_options;
  PlayerSession& m_session;
  engine::World& m_world;
  engine::sdl::SdlWindow& m_window;
  std::vector<ScheduledInput> m_input;
  std::size_t m_nextInput = 0;
  hosts::ScriptRecorder m_recorder;
  bool m_playing = false;
  std::size_t m_playFrame = 0;  // frames since play began
  double m_playStart = 0;       // world time when play began
  std::optional<engine::Vec2> m_mouse;
  engine::WebViewPointer m_webViews;  // presses on web pages go to the pages, not the game
  std::optional<Clock::time_point> m_lastFrame;
  FramePacer m_pacer{std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds))};
  bool m_screenshotTaken = false;
  bool m_failed = false;
};

void WindowSession::Begin() {
  m_playing = true;
  m_playStart = m_world.GetTime().time;
  const engine::ScreenSize screen = m_world.Screen();
  m_recorder.ScreenSize(screen.width, screen.height);
  // A click inside a shown page is heard as the page's message; the replay has no page, so it
  // gets the message itself, in the same frame, and so does the count of a page's choices, which
  // keys and the switch step through. (A hidden page sends only what its scripts do.)
  engine::WebViewSystem::Of(m_world).SetPageMessageWatcher(
      [this](const engine::WebViewObject& view, const std::string& message) {
        if (view.AcceptsPageMessage(message)) m_recorder.Message(view.Object().name, "PageMessage", message);
      });
  if (m_mouse && !engine::AccessModes::Of(m_world).switchScan) {
    // Where the mouse already is counts from the first frame, as a move.
    engine::InputSystem::Of(m_world).Pointers().MouseMove(*m_mouse);
    m_recorder.Pointer({hosts::RecordedPointer::Kind::Move, engine::PointerModel::kMouse, *m_mouse});
  }
}

void WindowSession::Frame() {
  if (!m_playing && !m_session.IsStartingUp()) Begin();
  for (; m_playing && m_nextInput < m_input.size() && m_input[m_nextInput].frame <= m_playFrame; ++m_nextInput) {
    m_window.Inject(m_input[m_nextInput].input);
  }
  const engine::sdl::SdlWindow::Events events = m_window.Poll();
  if (events.resized) {
    const engine::sdl::Extent screen = m_window.Screen();
    m_world.SetScreen({screen.width, screen.height});
    if (m_playing) m_recorder.ScreenSize(screen.width, screen.height);
  }
  const bool isSwitch = engine::AccessModes::Of(m_world).switchScan;
  for (const engine::sdl::PointerInput& pointer : events.pointers) {
    if (pointer.id == engine::PointerModel::kMouse) m_mouse = pointer.position;
    if (!m_playing) continue;
    if (isSwitch) {
      // In scan play the whole screen is the switch (an adapter that clicks): a press is never
      // also a tap on what is under the pointer.
      if (pointer.kind == engine::sdl::PointerInput::Kind::Down) {
        engine::SwitchScan::Of(m_world).Press(m_world);
        m_recorder.Switch();
      }
      continue;
    }
    const engine::Vec2 fromTop{pointer.position.x, static_cast<float>(m_world.Screen().height) - pointer.position.y};
    if (m_webViews.Route(m_world, PageAction(pointer), pointer.id, fromTop)) continue;
    engine::sdl::FeedPointer(engine::InputSystem::Of(m_world).Pointers(), pointer);
    m_recorder.Pointer(Recorded(pointer));
  }
  if (m_playing) {
    for (const engine::FocusKey key : events.keys) {
      engine::PressFocusKey(m_world, key);
      m_recorder.Key(key);
    }
    for (const engine::FocusKey key : events.keysUp) {
      engine::KeyboardFocus::Of(m_world).KeyUp(m_world, key);
      m_recorder.KeyUp(key);
    }
  }
  if (events.closed && !m_world.IsQuitRequested()) {
    m_world.Quit(0);
    if (m_playing) m_recorder.Quit();
  }

  // The frame lasts as long as the last one took on the wall clock, within the world's bounds.
  const Clock::time_point start = Clock::now();
  double seconds = m_world.Options().fixedStep;
  if (m_lastFrame) seconds = std::chrono::duration<double>(start - *m_lastFrame).count();
  seconds = std::clamp(seconds, 0.0, m_world.Options().maxDeltaTime);
  m_lastFrame = start;
  // A script's recorded frame keeps its own duration (a recording never runs with a script).
  if (m_session.QuitIfInterrupted() && m_playing) m_recorder.Quit();
  const bool measured = !m_world.HasNextFrameDuration();
  if (measured) m_world.SetNextFrameDuration(seconds);
  m_world.Step();
  if (m_playing) {
    if (measured) m_recorder.EndFrame(seconds);
    ++m_playFrame;
  }

  m_window.Paint(m_world);
  if (m_playing && !m_screenshotTaken && !m_options.screenshot.empty() &&
      m_world.GetTime().time - m_playStart >= m_options.after) {
    TakeScreenshot();
    if (!m_world.IsQuitRequested()) {
      m_world.Quit(m_failed ? 1 : 0);
      m_recorder.Quit();
    }
  }
  m_window.Present();
  if (!m_window.HasVsync()) {
    std::this_thread::sleep_until(m_pacer.NextDue(Clock::now()));
  }
}

void WindowSession::Deliver(const hosts::HostMessage& message) {
  if (m_playing) m_recorder.Message(message.object, message.method, message.arg);
  m_world.SendMessage(message.object, message.method, message.arg);
}

void WindowSession::TakeScreenshot() {
  m_screenshotTaken = true;
  std::string error;
  if (!m_window.SaveScreenshot(m_options.screenshot, error)) {
    std::cerr << "player play: " << error << '\n';
    m_failed = true;
  }
}

bool WindowSession::Finish() {
  if (!m_options.screenshot.empty() && !m_screenshotTaken) {
    std::cerr << "player play: the game ended before " << m_options.after << " s of play; the screenshot shows its last frame\n";
    m_window.Paint(m_world);
    TakeScreenshot();
  }
  if (!m_options.record.empty()) {
    std::string error;
    if (!m_recorder.Save(m_options.record, error)) {
      std::cerr << "player play: " << error << '\n';
      m_failed = true;
    }
  }
  return !m_failed;
}

std::optional<std::vector<ScheduledInput>> ReadInput(const std::string& file) {
  if (file.empty()) return std::vector<ScheduledInput>{};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "player play: cannot read " << file << '\n';
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    return ParseWindowInput(text.str());
  } catch (const std::exception& e) {
    std::cerr << "player play: " << file << ": " << e.what() << '\n';
    return std::nullopt;
  }
}

}  // namespace

int PlayInThisWindowModule(const PlayOptions& options) {
  if (!options.record.empty() && !options.run.script.empty()) {
    std::cerr << "player play: --record records the window's own input; leave out --script\n";
    return 2;
  }
  std::optional<std::vector<ScheduledInput>> input = ReadInput(options.input);
  if (!input) return 2;
  if (!options.record.empty() && !CanWriteOutput(options.record, "player play", "--record")) return 2;
  if (!options.screenshot.empty() && !CanWriteOutput(options.screenshot, "player play", "--screenshot")) return 2;
  PreparedRun prepared = PrepareRun(options.run, "player play");
  if (!prepared.session) return 2;
  PlayerSession& session = *prepared.session;
  engine::World& world = session.World();

  engine::sdl::SdlWindow::Options windowOptions;
  windowOptions.title = "Mini-game player";
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  std::string error;
  std::unique_ptr<engine::sdl::SdlWindow> window = engine::sdl::SdlWindow::Open(windowOptions, world.Log(), error);
  if (!window) {
    std::cerr << "player play: cannot open a window: " << error << '\n';
    return 4;
  }
  const engine::sdl::Extent screen = window->Screen();
  world.SetScreen({screen.width, screen.height});
#ifdef PLAYER_WITH_WEBKIT
  engine::WebViewSystem::Of(world).SetBackend(std::make_shared<engine::webkit::WebKitBackend>(world.Log()));
#endif
  if (auto audio = engine::sdl::SdlAudioBackend::Open(world.Log(), error)) {
    engine::AudioSystem::Of(world).SetBackend(std::move(audio));
  } else {
    world.Log().Warning("audio: no sound device (" + error + "); playing silent");
  }

  WindowSession play(options, session, *window, std::move(*input));
  hosts::HostMessageReader messages(world, STDIN_FILENO, [&play](const hosts::HostMessage& m) { play.Deliver(m); });
  hosts::ScriptRunner::Hooks hooks;
  hooks.step = [&play] { play.Frame(); };
  hooks.ready = [&session] { return !session.IsStartingUp(); };
  hosts::ScriptRunner runner(world, prepared.script.value_or(hosts::PlayScript{}), hooks);
  const bool ended = runner.Run(PlayLimit(options.run.maxSeconds));
  if (!ended) {
    std::cerr << "player play: still running after " << options.run.maxSeconds << " s of play; quitting\n";
    world.Quit(3);
    play.Frame();
  }
  const bool finished = play.Finish();
  // The audio device goes before the window's SDL shuts down.
  engine::AudioSystem::Of(world).SetBackend(std::make_unique<engine::AudioRecorder>());
  if (!finished && world.ExitCode() == 0) return 1;
  return ended ? world.ExitCode() : 3;
}

}  // namespace player
