#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/webview/web_view_page.h"

namespace engine {
class LogStream;
}

namespace engine::webkit {

class WebKitPage;

/// Web views in WebKitGTK: each page is a WebKit view in an offscreen GTK window of the view's
/// size, whose picture is drawn into the game's window; pointer input comes from the game's
/// window. A page's scripts talk to the player through `Unity.call(text)`. A page never
/// navigates away from the HTML it was given (a navigation is refused and reported as hooked)
/// and loads no file but the readable ones of its settings, and `data:` URLs.
///
/// GTK starts with the first page, on the thread that opens it, which must be the world's main
/// thread; `Pump` lets GTK and WebKit work there once a frame. Where GTK finds no display the
/// pages are recording ones (nothing drawn), said once in the log.
class WebKitBackend final : public WebViewBackend {
 public:
  explicit WebKitBackend(LogStream& log);
  WebKitBackend(const WebKitBackend&) = delete;
  WebKitBackend& operator=(const WebKitBackend&) = delete;
  ~WebKitBackend() override;

  const char* Name() const override { return "WebKitGTK"; }
  std::unique_ptr<WebViewPage> Open(const WebViewSettings& settings) override;
  void Pump() override;

  LogStream& Log() { return m_log; }
  const std::filesystem::path& FilterFolder() const { return m_filterFolder; }
  void Forget(WebKitPage* page);

 private:
  /// Starts GTK once; false when it cannot run here.
  bool Start();

  LogStream& m_log;
  enum class Gtk { NotStarted, Running, Unavailable } m_gtk = Gtk::NotStarted;
  std::filesystem::path m_filterFolder;  // compiled content filters, removed with the backend
  std::vector<WebKitPage*> m_pages;
  int m_nextPage = 0;
};

}  // namespace engine::webkit
