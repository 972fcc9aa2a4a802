/*
 * Records a load and reports Started, then Loaded, before returning, with about:blank for an empty
 * base URL.
 */
#include "engine/webview/recording_web_view.h"

namespace engine {

void RecordingWebViewPage::LoadHTML(const std::string& html, const std::string& baseUrl) {
  m_html = html;
  m_baseUrl = baseUrl;
  ++m_loads;
  const std::string url = baseUrl.empty() ? "about:blank" : baseUrl;
  Report(WebViewEvent::Kind::Started, url);
  Report(WebViewEvent::Kind::Loaded, url);
}

}  // namespace engine
