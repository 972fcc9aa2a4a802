#pragma once

#include <memory>
#include <vector>

#include "engine/webview/web_view_page.h"

namespace engine {
class LogStream;
}

namespace engine::web {

class FramePage;

/// Web views on a web page: each page is an iframe in the page's views element
/// (`Module.playerViews`, laid over the canvas), sandboxed to scripts alone, so its origin is
/// opaque and it reaches nothing of the player's page. The HTML goes in as `srcdoc`, with its
/// readable files as `data:` URLs and a small bridge script first: `Unity.call(text)` posts the
/// text to the player, and scripts the player runs arrive as messages. A message counts only
/// when it comes from the frame's own window with the token of its current load.
///
/// Each frame `Pump` lays the frames where their rectangles are on the canvas (following the
/// canvas on the page) and takes what the frames said. Without a views element the pages are
/// recording ones (nothing shown), said once in the log.
class FrameWebViewBackend final : public WebViewBackend {
 public:
  explicit FrameWebViewBackend(LogStream& log) : m_log(log) {}
  FrameWebViewBackend(const FrameWebViewBackend&) = delete;
  FrameWebViewBackend& operator=(const FrameWebViewBackend&) = delete;

  const char* Name() const override { return "iframe"; }
  std::unique_ptr<WebViewPage> Open(const WebViewSettings& settings) override;
  void Pump() override;

  void Forget(FramePage* page);

 private:
  LogStream& m_log;
  std::vector<FramePage*> m_pages;
  int m_nextPage = 0;
  bool m_saidNoViews = false;
  int m_ignored = 0;  // messages from frames that are none of ours, as last counted
};

}  // namespace engine::web
