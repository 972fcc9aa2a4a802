// The player on a web page: the page creates the module, hands it its canvas and page
// functions, and drives its frames (web/player.js). These are the functions it calls.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "apps/player/player_session.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/web/canvas_painter.h"
#include "engine/backend/web/frame_web_view.h"
#include "engine/backend/web/web_audio_backend.h"
#include "engine/core/access_modes.h"
#include "engine/core/dispatcher.h"
#include "engine/core/world.h"
#include "engine/input/input_driver.h"
#include "engine/input/input_point.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_model.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/switch_scan.h"
#include "engine/webview/web_view_system.h"
#include "hosts/web/web_host.h"
#include "launcher/manager.h"

namespace {

struct WebPlayer {
  std::unique_ptr<player::PlayerSession> session;
  std::unique_ptr<engine::web::CanvasPainter> painter;
};

WebPlayer& Player() {
  static WebPlayer player;
  return player;
}

engine::World* LiveWorld() {
  WebPlayer& player = Player();
  return player.session ? &player.session->World() : nullptr;
}

char* Copy(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

extern "C" {

/// Starts the player on a screen of the canvas's pixels; 0 when it runs, else 1 (the reason is
/// on the console).
EMSCRIPTEN_KEEPALIVE int player_create(int width, int height) {
  WebPlayer& player = Player();
  if (player.session) return 0;
  player::PlayerSession::Options options;
  options.platform = engine::RuntimePlatform::WebGL;
  options.dataFolder = "/player";
  options.packagedFolder = "/packaged";  // embedded in the wasm
  options.host = std::make_shared<hosts::WebHost>();
  try {
    player.session = std::make_unique<player::PlayerSession>(options);
  } catch (const std::exception& e) {
    EM_ASM({ console.error("player: " + UTF8ToString($0)); }, e.what());
    return 1;
  }
  engine::World& world = player.session->World();
  world.SetScreen({width, height});
  player.painter = std::make_unique<engine::web::CanvasPainter>(world.Log());
  engine::AudioSystem::Of(world).SetBackend(std::make_unique<engine::web::WebAudioBackend>(world.Log()));
  engine::WebViewSystem::Of(world).SetBackend(std::make_shared<engine::web::FrameWebViewBackend>(world.Log()));
  return 0;
}

/// Runs one frame of `seconds` and paints it; 1 once the player has ended (nothing more runs).
EMSCRIPTEN_KEEPALIVE int player_frame(double seconds) {
  engine::World* world = LiveWorld();
  if (!world || world->HasEnded()) return 1;
  world->SetNextFrameDuration(seconds);
  world->Step();
  if (world->HasEnded()) return 1;
  Player().painter->Paint(*world);
  return 0;
}

EMSCRIPTEN_KEEPALIVE int player_exit_code() {
  engine::World* world = LiveWorld();
  return world ? world->ExitCode() : 1;
}

/// 1 until the game scene has loaded.
EMSCRIPTEN_KEEPALIVE int player_is_starting_up() {
  WebPlayer& player = Player();
  return player.session && player.session->IsStartingUp() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void player_resize(int width, int height) {
  if (engine::World* world = LiveWorld()) world->SetScreen({width, height});
}

/// A pointer change in screen pixels from the bottom-left corner: kind 0 down, 1 move, 2 up;
/// id -1 for the mouse, else a finger.
EMSCRIPTEN_KEEPALIVE void player_pointer(int kind, int id, double x, double y) {
  engine::World* world = LiveWorld();
  if (!world) return;
  if (engine::AccessModes::Of(*world).switchScan) {
    // In scan play the whole canvas is the switch: a press is never also a tap under it.
    if (kind == 0) engine::Dispatch(world->Log(), "switch", [world] { engine::SwitchScan::Of(*world).Press(*world); });
    return;
  }
  engine::PointerModel& pointers = engine::InputSystem::Of(*world).Pointers();
  const engine::Vec2 at{static_cast<float>(x), static_cast<float>(y)};
  if (id == engine::PointerModel::kMouse) {
    if (kind == 0) pointers.MouseDown(at);
    if (kind == 1) pointers.MouseMove(at);
    if (kind == 2) pointers.MouseUp(at);
  } else {
    if (kind == 0) pointers.TouchDown(id, at);
    if (kind == 1) pointers.TouchMove(id, at);
    if (kind == 2) pointers.TouchUp(id, at);
  }
}

/// A host-to-player message, delivered at the next frame.
EMSCRIPTEN_KEEPALIVE void player_send_message(const char* object, const char* method, const char* arg) {
  engine::World* world = LiveWorld();
  if (!world) return;
  world->Post([world, object = std::string(object), method = std::string(method), arg = std::string(arg)] {
    world->SendMessage(object, method, arg);
  }, "host message");
}

/// Where a scripted pointer would act, as "x,y" in screen pixels from the bottom-left corner:
/// kind 0 the scene object at `path` (inside its first collider), 1 the world point (x, y), 2 the
/// screen point itself. Empty when it cannot be resolved.
EMSCRIPTEN_KEEPALIVE char* player_target_point(int kind, const char* path, double x, double y) {
  engine::World* world = LiveWorld();
  if (!world) return Copy("");
  const engine::InputPoint at = kind == 0 ? engine::InputPoint::OnObject(path)
                                : kind == 1 ? engine::InputPoint::InWorld({static_cast<float>(x), static_cast<float>(y), 0})
                                            : engine::InputPoint::OnScreen({static_cast<float>(x), static_cast<float>(y)});
  const std::optional<engine::Vec2> point = engine::InputDriver(*world).Resolve(at);
  if (!point) return Copy("");
  return Copy(std::to_string(point->x) + "," + std::to_string(point->y));
}

/// 1 while the keyboard access mode is on: the page then hands the player its keys.
EMSCRIPTEN_KEEPALIVE int player_keyboard_mode() {
  engine::World* world = LiveWorld();
  return world && engine::AccessModes::Of(*world).keyboard ? 1 : 0;
}

/// A key for the keyboard focus, in the order of `engine::FocusKey`: 0 next (Tab), 1 back
/// (Shift+Tab), 2 tap (Enter, Space; the switch in scan play), 3 let go (Escape), 4 Left,
/// 5 Right, 6 Up, 7 Down. Nothing while the keyboard mode is off.
EMSCRIPTEN_KEEPALIVE void player_key(int key) {
  engine::World* world = LiveWorld();
  if (!world || key < 0 || key > static_cast<int>(engine::FocusKey::Down)) return;
  engine::Dispatch(world->Log(), "keyboard key",
                   [world, key] { engine::PressFocusKey(*world, static_cast<engine::FocusKey>(key)); });
}

/// A key of `player_key` let go (an arrow that holds a control down lets it go).
EMSCRIPTEN_KEEPALIVE void player_key_up(int key) {
  engine::World* world = LiveWorld();
  if (!world || key < 0 || key > static_cast<int>(engine::FocusKey::Down)) return;
  engine::Dispatch(world->Log(), "keyboard key up",
                   [world, key] { engine::KeyboardFocus::Of(*world).KeyUp(*world, static_cast<engine::FocusKey>(key)); });
}

/// The path of the object the keyboard focus is on; empty when none.
EMSCRIPTEN_KEEPALIVE char* player_focused_path() {
  engine::World* world = LiveWorld();
  if (!world) return Copy("");
  const engine::Ref<engine::SceneObject> focused = engine::KeyboardFocus::Of(*world).Focused(*world);
  return Copy(focused ? focused->Path() : std::string());
}

/// Which choice of the focused stop (a web page) has the focus; -1 on any other object or none.
EMSCRIPTEN_KEEPALIVE int player_focused_choice() {
  engine::World* world = LiveWorld();
  return world ? engine::KeyboardFocus::Of(*world).FocusedChoice(*world) : -1;
}

/// How far the start-up has come (the page's progress bar): the stage, 0 starting, 1 catalog,
/// 2 bundles, 3 scene, 4 running, 5 failed; with `part` 1 the bytes so far, 2 their total from
/// the catalog (0: not known ahead).
EMSCRIPTEN_KEEPALIVE double player_loading_progress(int part) {
  using Progress = launcher::Manager::Manager::LoadingProgress;
  Progress progress;
  if (engine::World* world = LiveWorld()) {
    if (const auto manager = world->FindComponent<launcher::Manager::Manager>()) progress = manager->GetLoadingProgress();
  }
  if (part == 1) return static_cast<double>(progress.bytes);
  if (part == 2) return static_cast<double>(progress.total);
  return static_cast<double>(progress.stage);
}

/// The world's time in seconds.
EMSCRIPTEN_KEEPALIVE double player_time() {
  engine::World* world = LiveWorld();
  return world ? world->GetTime().time : 0;
}

}  // extern "C"
