#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/pointer_input.h"
#include "engine/backend/sdl/scene_painter.h"
#include "engine/backend/sdl/window_coordinates.h"
#include "engine/ui/keyboard_focus.h"

struct SDL_Cursor;
struct SDL_Renderer;
struct SDL_Window;

namespace engine {
class LogStream;
class Texture;
class World;
}  // namespace engine

namespace engine::sdl {

/// True when the environment names a display (X11's DISPLAY or WAYLAND_DISPLAY).
bool HasDisplay();

/// An input event made up by the program (tests drive a window session with these); it goes
/// through SDL's event queue like a real one.
struct WindowInput {
  enum class Kind { MouseDown, MouseMove, MouseUp, FingerDown, FingerMove, FingerUp, Key, Close };
  /// The keys of keyboard play, pressed and let go.
  enum class KeyName { Tab, ShiftTab, Left, Right, Up, Down, Enter, Space, Escape };
  Kind kind = Kind::MouseMove;
  Vec2 at;         // window points from the top-left corner
  int finger = 0;  // for finger events
  KeyName key = KeyName::Tab;
};

/// A resizable window with a renderer whose output is the world's screen, the pointer input that
/// reaches it, and screenshots. Without a display it opens on SDL's dummy driver (or offscreen),
/// and on those (also when SDL_VIDEODRIVER names them) with the software renderer, so it also
/// works in CI.
class SdlWindow {
 public:
  struct Options {
    std::string title = "Player";
    int width = 1280;  // window points
    int height = 720;
  };
  /// What came in since the last poll.
  struct Events {
    std::vector<PointerInput> pointers;
    std::vector<FocusKey> keys;  // Tab, the arrows, Enter, Space and Escape, in order
    std::vector<FocusKey> keysUp;  // the arrows let go, in order
    bool closed = false;   // the window was closed (or the program was asked to quit)
    bool resized = false;  // `Screen()` changed
  };

  /// Opens the window; null with `error` set when SDL cannot.
  static std::unique_ptr<SdlWindow> Open(const Options& options, LogStream& log, std::string& error);
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  /// The drawable's size in pixels: what the world's screen should be.
  Extent Screen() const;
  /// Takes SDL's pending events.
  Events Poll();
  /// Queues a made-up event for the next `Poll`.
  void Inject(const WindowInput& input);
  /// Draws the world's frame (not yet shown) and sets the mouse pointer's picture.
  void Paint(World& world);
  /// Writes the frame drawn last as a PNG; call before `Present`. False with `error` set.
  bool SaveScreenshot(const std::string& file, std::string& error);
  /// Shows the frame drawn last.
  void Present();
  /// Whether presenting waits for the display (otherwise the caller paces its frames).
  bool HasVsync() const { return m_vsync; }
  /// The SDL video driver in use ("x11", "wayland", "offscreen", "dummy").
  std::string VideoDriver() const;

 private:
  SdlWindow() = default;
  void UpdateCursor(World& world);

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  std::unique_ptr<ScenePainter> m_painter;
  PointerTranslator m_pointers;
  SDL_Cursor* m_cursor = nullptr;
  std::shared_ptr<const Texture> m_cursorTexture;
  bool m_vsync = false;
};

}  // namespace engine::sdl
