#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Texture;

/// How a web view's page looks and what it may do, fixed when the view is initialised.
struct WebViewSettings {
  bool transparent = false;      // the page's own background lets the game show through
  bool zoom = false;             // the page may be zoomed
  std::string ua;                // the user-agent text; empty keeps the engine's own
  int androidForceDarkMode = 0;  // kept for a system view on Android
  bool enableWKWebView = false;  // kept for a system view on iOS: its newer engine, with
  int wkContentMode = 0;         // this content mode
  /// The only local files the page may read (absolute paths). A page never navigates away from
  /// the HTML it was given, and reads no other file.
  std::vector<std::string> readableFiles;
};

/// A rectangle of screen pixels, from the screen's top-left corner.
struct WebViewRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  friend bool operator==(const WebViewRect&, const WebViewRect&) = default;
};

/// What a page reports to its web view. Pages only queue these; the view takes them between
/// frames on the main thread.
struct WebViewEvent {
  enum class Kind {
    Message,    // a text the page sent through its channel ("EventClick_Box2")
    Error,      // the page failed to load, or its engine failed
    HttpError,  // a load answered with an HTTP error status
    Started,    // a load began (its URL)
    Loaded,     // a load finished (its URL)
    Hooked,     // a navigation away from the page was refused (the URL it wanted)
  };
  Kind kind = Kind::Message;
  std::string text;
};

/// One page of a web view engine.
class WebViewPage {
 public:
  enum class PointerAction { Down, Move, Up };

  virtual ~WebViewPage() = default;
  /// Replaces the page with `html`; relative references resolve against `baseUrl` (none: the
  /// engine's blank origin).
  virtual void LoadHTML(const std::string& html, const std::string& baseUrl) = 0;
  /// Runs a script in the page.
  virtual void EvaluateJS(const std::string& script) = 0;
  virtual void SetRect(const WebViewRect& rect) = 0;
  virtual void SetVisible(bool visible) = 0;
  /// The pointer at a point of the page (pixels from its top-left corner), for engines that draw
  /// the page themselves; the others ignore it.
  virtual void Pointer(PointerAction action, float x, float y) {
    (void)action;
    (void)x;
    (void)y;
  }
  /// The latest picture of the page at the rectangle's size; null while there is none (an engine
  /// that draws nothing, or a page not drawn yet).
  virtual std::shared_ptr<const Texture> Picture() const { return nullptr; }
  /// What happened since the last call, in order.
  std::vector<WebViewEvent> TakeEvents() { return std::exchange(m_events, {}); }

 protected:
  /// Queues an event for the view; engines call this from their own callbacks.
  void Report(WebViewEvent::Kind kind, std::string text) { m_events.push_back({kind, std::move(text)}); }

 private:
  std::vector<WebViewEvent> m_events;
};

/// A web view engine: makes pages and does its own work once a frame.
class WebViewBackend {
 public:
  virtual ~WebViewBackend() = default;
  virtual const char* Name() const = 0;
  virtual std::unique_ptr<WebViewPage> Open(const WebViewSettings& settings) = 0;
  /// Once a frame on the main thread, before the views take their pages' events.
  virtual void Pump() {}
};

}  // namespace engine
