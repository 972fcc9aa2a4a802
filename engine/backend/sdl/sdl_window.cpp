/*
 * Runs the game's window on SDL: opening it, reading its input, painting a world into it and
 * saving what was painted. Open starts SDL's events and video, then SDL_ttf, the window, a
 * renderer and the painter, each resting on the ones before, and the destructor undoes them in
 * reverse. Poll drains SDL's event queue into one Events value, and Inject puts made-up input on
 * that same queue, so both kinds take one path. Paint only draws; Present shows the result.
 */
#include "engine/backend/sdl/sdl_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/content/texture.h"
#include "engine/core/log_stream.h"
#include "engine/core/world.h"
#include "engine/render/pointer_image.h"

namespace engine::sdl {

namespace {

// A variable that is set but empty counts as unset.
bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Starts SDL's video on the driver the environment asks for, else on the system's, else (no
// display) on the dummy driver, then offscreen: both draw with the software renderer, and dummy
// loads no graphics libraries. Returns false when none starts.
bool IsHeadlessDriver(const char* driver);

bool StartVideo(std::string& error) {
  if (!IsSet("SDL_VIDEODRIVER") && !HasDisplay()) {
    // An audio backend opened later in this process then gets the dummy driver too. The final 0
    // keeps a value that is already there.
    if (!IsSet("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
    // If both drivers fail, the error reported is that of the last one tried.
    for (const char* driver : {"dummy", "offscreen"}) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    error = SDL_GetError();
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // A display that cannot be reached makes SDL fall back to a driver without a window; nobody
  // would see the game, so that is no window.
  if (!IsSet("SDL_VIDEODRIVER") && IsHeadlessDriver(SDL_GetCurrentVideoDriver())) {
    error = "the display cannot be reached";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

// SDL gives a null driver name while no video is running, which counts as not headless.
bool IsHeadlessDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Shift+Tab steps back; key repeats step too, so a held arrow runs through the order.
std::optional<FocusKey> FocusKeyOf(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_TAB:
      return (key.keysym.mod & KMOD_SHIFT) ? FocusKey::Previous : FocusKey::Next;
    case SDLK_RIGHT:
      return FocusKey::Right;
    case SDLK_DOWN:
      return FocusKey::Down;
    case SDLK_LEFT:
      return FocusKey::Left;
    case SDLK_UP:
      return FocusKey::Up;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      // Holding the key down activates once: its repeats are dropped, unlike those of Tab and the
      // arrows.
      return key.repeat ? std::nullopt : std::optional<FocusKey>(FocusKey::Activate);
    case SDLK_ESCAPE:
      return FocusKey::Cancel;
    default:
      return std::nullopt;
  }
}

// Tab and ShiftTab share a keycode; Inject tells them apart by the shift modifier, which
// FocusKeyOf reads back.
SDL_Keycode KeycodeOf(WindowInput::KeyName key) {
  using Key = WindowInput::KeyName;
  switch (key) {
    case Key::Tab:
    case Key::ShiftTab: return SDLK_TAB;
    case Key::Left: return SDLK_LEFT;
    case Key::Right: return SDLK_RIGHT;
    case Key::Up: return SDLK_UP;
    case Key::Down: return SDLK_DOWN;
    case Key::Enter: return SDLK_RETURN;
    case Key::Space: return SDLK_SPACE;
    case Key::Escape: return SDLK_ESCAPE;
  }
  return SDLK_TAB;
}

}  // namespace

bool HasDisplay() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, LogStream& log, std::string& error) {
  // The hints come before SDL_Init, as SDL decides there whether to catch interrupt signals and
  // turn them into quit events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL is told not to make touches out of the mouse or mouse events out of touches;
  // PointerTranslator drops any that still come.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_EVENTS) != 0 || !StartVideo(error)) {
    // StartVideo sets its own message; a failed SDL_Init leaves the text empty, so SDL's is
    // fetched, before SDL_Quit can clear it.
    if (error.empty()) error = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  if (TTF_Init() != 0) {
    error = TTF_GetError();
    SDL_Quit();
    return nullptr;
  }
  // From here on an early return needs no cleanup of its own: the destructor runs and copes with a
  // window, renderer or painter that was not made.
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  window->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window->m_window) {
    error = SDL_GetError();
    return nullptr;
  }
  const bool headless = IsHeadlessDriver(SDL_GetCurrentVideoDriver());
  if (!headless) {
    // m_vsync is set only if this renderer is created; the software one below does not set it.
    window->m_renderer = SDL_CreateRenderer(window->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    window->m_vsync = window->m_renderer != nullptr;
  }
  // Serves headless drivers, and also displays where no accelerated renderer could be made.
  if (!window->m_renderer) window->m_renderer = SDL_CreateRenderer(window->m_window, -1, SDL_RENDERER_SOFTWARE);
  if (!window->m_renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  window->m_painter = std::make_unique<ScenePainter>(window->m_renderer, log);
  return window;
}

SdlWindow::~SdlWindow() {
  m_painter.reset();  // its textures belong to the renderer
  if (m_cursor) SDL_FreeCursor(m_cursor);
  // The renderer draws into the window, so it goes first.
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_window) SDL_DestroyWindow(m_window);
  // Closes SDL_ttf only after the painter, whose font cache holds open fonts, is gone.
  if (TTF_WasInit()) TTF_Quit();
  SDL_Quit();
}

// The size is in pixels, which on a high-density display exceeds the window's size in points: a
// window 800 points wide may have an output of 1600 pixels. If the renderer cannot tell, the
// window's size stands in.
Extent SdlWindow::Screen() const {
  Extent size;
  if (SDL_GetRendererOutputSize(m_renderer, &size.width, &size.height) != 0) {
    SDL_GetWindowSize(m_window, &size.width, &size.height);
  }
  return size;
}

// Takes all the events waiting and returns without blocking; keys and pointer changes keep their
// order within their own lists.
SdlWindow::Events SdlWindow::Poll() {
  Events events;
  Extent window;
  SDL_GetWindowSize(m_window, &window.width, &window.height);
  Extent screen = Screen();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      events.closed = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      // Both sizes are read again at once, so that pointer events later in the same drain are
      // converted with the new ones.
      SDL_GetWindowSize(m_window, &window.width, &window.height);
      screen = Screen();
      events.resized = true;
    } else if (event.type == SDL_KEYDOWN) {
      if (const auto key = FocusKeyOf(event.key)) events.keys.push_back(*key);
    } else if (event.type == SDL_KEYUP) {
      const auto key = FocusKeyOf(event.key);
      // FocusKeyOf maps other releases as well, Enter to Activate for one, but only those of the
      // arrows are passed on.
      if (key && (*key == FocusKey::Left || *key == FocusKey::Right || *key == FocusKey::Up || *key == FocusKey::Down)) {
        events.keysUp.push_back(*key);
      }
    } else if (const auto pointer = m_pointers.Translate(event, window, screen)) {
      events.pointers.push_back(*pointer);
    }
  }
  return events;
}

// The events are only queued here; they take effect at the next Poll, which handles them like real
// ones.
void SdlWindow::Inject(const WindowInput& input) {
  using Kind = WindowInput::Kind;
  // Zeroing leaves the mouse's `which` at 0 rather than SDL_TOUCH_MOUSEID, so Translate does not
  // drop the event as one made from a touch.
  SDL_Event event{};
  const Uint32 windowId = SDL_GetWindowID(m_window);
  switch (input.kind) {
    case Kind::MouseDown:
    case Kind::MouseUp:
      event.type = input.kind == Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      event.button.windowID = windowId;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = input.kind == Kind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = static_cast<Sint32>(input.at.x);
      event.button.y = static_cast<Sint32>(input.at.y);
      break;
    case Kind::MouseMove:
      event.type = SDL_MOUSEMOTION;
      event.motion.windowID = windowId;
      event.motion.x = static_cast<Sint32>(input.at.x);
      event.motion.y = static_cast<Sint32>(input.at.y);
      break;
    case Kind::FingerDown:
    case Kind::FingerMove:
    case Kind::FingerUp: {
      int width = 0;
      int height = 0;
      SDL_GetWindowSize(m_window, &width, &height);
      event.type = input.kind == Kind::FingerDown ? SDL_FINGERDOWN : input.kind == Kind::FingerUp ? SDL_FINGERUP : SDL_FINGERMOTION;
      // Differs from SDL_MOUSE_TOUCHID, whose touches Translate ignores.
      event.tfinger.touchId = 1;
      event.tfinger.fingerId = input.finger + 1;
      // SDL touch positions are fractions of the window: x = 200 in a window 800 wide becomes
      // 0.25. A window without width gives 0 instead of a division by zero.
      event.tfinger.x = width > 0 ? input.at.x / static_cast<float>(width) : 0;
      event.tfinger.y = height > 0 ? input.at.y / static_cast<float>(height) : 0;
      event.tfinger.pressure = 1;
      event.tfinger.windowID = windowId;
      break;
    }
    case Kind::Key: {
      event.type = SDL_KEYDOWN;
      event.key.windowID = windowId;
      event.key.state = SDL_PRESSED;
      event.key.keysym.sym = KeycodeOf(input.key);
      event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
      event.key.keysym.mod = input.key == WindowInput::KeyName::ShiftTab ? KMOD_LSHIFT : KMOD_NONE;
      // A key needs two events: the press is queued here, and the same structure, changed into the
      // release, by the push after the switch. SDL copies an event when it is pushed.
      SDL_PushEvent(&event);
      event.type = SDL_KEYUP;
      event.key.state = SDL_RELEASED;
      break;
    }
    case Kind::Close:
      event.type = SDL_QUIT;
      break;
  }
  SDL_PushEvent(&event);
}

void SdlWindow::Paint(World& world) {
  m_painter->Paint(world);
  UpdateCursor(world);
}

void SdlWindow::UpdateCursor(World& world) {
  const PointerImage& image = PointerImage::Of(world);
  // Without a new texture nothing is done, so an image that fails to decode is logged once and not
  // in every frame.
  if (image.texture == m_cursorTexture) return;
  m_cursorTexture = image.texture;
  SDL_Cursor* cursor = nullptr;
  if (const std::shared_ptr<const Texture>& texture = m_cursorTexture) {
    std::string decodeError;
    if (texture->Decode(decodeError)) {
      std::vector<std::uint8_t> pixels = texture->Pixels();  // SDL wants them writable
      // The surface borrows the memory of `pixels`, which therefore has to outlive it. A row takes
      // four bytes per pixel, so 32 pixels make a pitch of 128.
      if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), texture->Width(), texture->Height(), 32,
                                                                    texture->Width() * 4, SDL_PIXELFORMAT_RGBA32)) {
        cursor = SDL_CreateColorCursor(surface, static_cast<int>(image.hotSpot.x), static_cast<int>(image.hotSpot.y));
        SDL_FreeSurface(surface);
      }
    } else {
      world.Log().Error("window: pointer image: " + decodeError);
    }
  }
  // The new cursor, or the default one if none was made, becomes active before the old one is
  // freed, so the cursor in use is not the one destroyed.
  SDL_SetCursor(cursor ? cursor : SDL_GetDefaultCursor());
  if (m_cursor) SDL_FreeCursor(m_cursor);
  m_cursor = cursor;
}

// Reads back what the renderer holds, so call it after Paint and before Present: SDL does not keep
// the drawn picture valid once it is presented.
bool SdlWindow::SaveScreenshot(const std::string& file, std::string& error) {
  const Extent size = Screen();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  bool saved = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
  if (!saved) error = SDL_GetError();
  // The file is written only if the pixels could be read; the surface is freed on either path.
  if (saved && IMG_SavePNG(surface, file.c_str()) != 0) {
    error = std::string("cannot write ") + file + ": " + IMG_GetError();
    saved = false;
  }
  SDL_FreeSurface(surface);
  return saved;
}

void SdlWindow::Present() { SDL_RenderPresent(m_renderer); }

std::string SdlWindow::VideoDriver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  // Without running video SDL returns null, from which a std::string must not be built.
  return driver ? driver : "";
}

}  // namespace engine::sdl
