/*
 * Shows web pages as frames on the player's page, driving them through the player_view_* functions
 * by integer id. Open makes a FramePage, which passes its HTML, scripts and rectangle straight on
 * to its frame. Traffic the other way is polled: Pump lays the frames out, then each page drains
 * its frame's queue into WebViewEvents. The backend keeps plain pointers to pages that the caller
 * owns, so a page takes itself off that list when destroyed and the backend must outlive its
 * pages.
 */
#include "engine/backend/web/frame_web_view.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log_stream.h"
#include "engine/webview/inline_files.h"
#include "engine/webview/page_choices.h"
#include "engine/webview/recording_web_view.h"

extern "C" {
// frame_views.js
int player_views_ready();
void player_view_open(int id, int transparent, const char* ua, const char* bridge);
void player_view_close(int id);
void player_view_load(int id, const char* html);
void player_view_run(int id, const char* script);
void player_view_rect(int id, int x, int y, int width, int height);
void player_view_visible(int id, int visible);
void player_views_layout();
char* player_view_next_event(int id, int* kind);
int player_views_ignored();
}

namespace engine::web {

class FramePage final : public WebViewPage {
 public:
  FramePage(FrameWebViewBackend& backend, const WebViewSettings& settings, int id)
      : m_backend(backend), m_files(settings.readableFiles), m_id(id) {
    player_view_open(m_id, settings.transparent ? 1 : 0, settings.ua.c_str(), kPageChoicesScript);
  }
  FramePage(const FramePage&) = delete;
  FramePage& operator=(const FramePage&) = delete;
  ~FramePage() override {
    // The frame goes first, then the pointer in the backend's list, so the next Pump does not
    // reach a destroyed page.
    player_view_close(m_id);
    m_backend.Forget(this);
  }

  // The frame's document has an opaque origin of its own: a base URL would reach nothing it may
  // read, so it is not used.
  void LoadHTML(const std::string& html, const std::string& baseUrl) override {
    (void)baseUrl;
    // Inlining comes before the Started report, so errors about unreadable files are queued ahead
    // of the load they belong to.
    const std::string page = Inlined(html);
    Report(WebViewEvent::Kind::Started, "about:srcdoc");
    player_view_load(m_id, page.c_str());
  }
  void EvaluateJS(const std::string& script) override { player_view_run(m_id, Inlined(script).c_str()); }
  void SetRect(const WebViewRect& rect) override { player_view_rect(m_id, rect.x, rect.y, rect.width, rect.height); }
  void SetVisible(bool visible) override { player_view_visible(m_id, visible ? 1 : 0); }

  /// Queues what the frame said since the last call.
  void TakeFrameEvents() {
    int kind = 0;
    // A null text ends the drain. The text is allocated for the caller, so it is copied and then
    // freed before the report.
    while (char* text = player_view_next_event(m_id, &kind)) {
      std::string copy = text;
      std::free(text);
      Report(KindOf(kind), std::move(copy));
    }
  }

 private:
  // Maps the number set by player_view_next_event: 4 becomes Loaded, for instance, and a number
  // without a case of its own counts as a Message.
  static WebViewEvent::Kind KindOf(int kind) {
    switch (kind) {
      case 1: return WebViewEvent::Kind::Error;
      case 4: return WebViewEvent::Kind::Loaded;
      case 5: return WebViewEvent::Kind::Hooked;
      default: return WebViewEvent::Kind::Message;
    }
  }

  // The frame cannot read the player's files: the readable ones go in as data: URLs.
  std::string Inlined(const std::string& text) {
    std::vector<std::string> unreadable;
    std::string out = InlineReadableFiles(text, m_files, unreadable);
    for (const std::string& file : unreadable) Report(WebViewEvent::Kind::Error, "cannot read " + file + " for the page");
    return out;
  }

  FrameWebViewBackend& m_backend;
  std::vector<std::string> m_files;
  int m_id;
};

std::unique_ptr<WebViewPage> FrameWebViewBackend::Open(const WebViewSettings& settings) {
  if (!player_views_ready()) {
    // The flag keeps this to one warning, however many pages are opened; each still gets a working
    // recording page.
    if (!m_saidNoViews) m_log.Warning("web view: the page gave no views element; web pages are not shown");
    m_saidNoViews = true;
    return std::make_unique<RecordingWebViewPage>(settings);
  }
  // Ids start at 1 and are not reused, so a late event for a closed frame cannot be taken for a
  // newer page's.
  auto page = std::make_unique<FramePage>(*this, settings, ++m_nextPage);
  m_pages.push_back(page.get());
  return page;
}

void FrameWebViewBackend::Forget(FramePage* page) {
  m_pages.erase(std::remove(m_pages.begin(), m_pages.end(), page), m_pages.end());
}

void FrameWebViewBackend::Pump() {
  if (m_pages.empty()) return;
  player_views_layout();
  // Pages must not be opened or destroyed from inside this loop, as that would change the vector
  // being walked.
  for (FramePage* page : m_pages) page->TakeFrameEvents();
  const int ignored = player_views_ignored();
  // The page's count is a running total. Going from 0 to 3 logs the warning and stores 3; going on
  // to 5 only stores 5.
  if (ignored > m_ignored) {
    if (m_ignored == 0) m_log.Warning("web view: a message from a frame that is none of the player's web views was ignored (and so are any later ones, silently)");
    m_ignored = ignored;
  }
}

}  // namespace engine::web
