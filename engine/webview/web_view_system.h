#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/world_system.h"
#include "engine/webview/web_view_page.h"

namespace engine {

class WebViewObject;

/// The web view engine of one world: the recording one until the program sets another. Each
/// frame, before start hooks, it lets the engine work and hands every live view its page's events.
class WebViewSystem final : public WorldSystem {
 public:
  /// The world's web views; added when the world has none yet.
  static WebViewSystem& Of(World& world);

  WebViewSystem();
  const char* Name() const override { return "WebView"; }
  void EarlyFrame(World& world) override;

  const std::shared_ptr<WebViewBackend>& Backend() const { return m_backend; }
  /// Views opened from now on use `backend`. Set it before any view opens: one already open keeps
  /// its engine, which is no longer given its frame.
  void SetBackend(std::shared_ptr<WebViewBackend> backend);

  /// Called with each message a page itself sent, just before its view's handler hears it (not
  /// for the stand-in "PageMessage"); the window records them with it. Empty: none.
  using PageMessageWatcher = std::function<void(const WebViewObject& view, const std::string& message)>;
  void SetPageMessageWatcher(PageMessageWatcher watcher) { m_watcher = std::move(watcher); }
  const PageMessageWatcher& Watcher() const { return m_watcher; }

 private:
  std::shared_ptr<WebViewBackend> m_backend;
  PageMessageWatcher m_watcher;
};

}  // namespace engine
