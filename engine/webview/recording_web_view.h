#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/webview/web_view_page.h"

namespace engine {

/// A page that runs nothing and draws nothing: it keeps what it was given (the HTML, the scripts
/// run in it, its rectangle, visibility and pointer), and reports a load as started and finished at once.
/// Whoever stands in for the page (a play script, a test) sends its messages through the view.
class RecordingWebViewPage final : public WebViewPage {
 public:
  explicit RecordingWebViewPage(WebViewSettings settings) : m_settings(std::move(settings)) {}

  void LoadHTML(const std::string& html, const std::string& baseUrl) override;
  void EvaluateJS(const std::string& script) override { m_scripts.push_back(script); }
  void SetRect(const WebViewRect& rect) override { m_rect = rect; }
  void SetVisible(bool visible) override { m_visible = visible; }
  void Pointer(PointerAction action, float x, float y) override { m_pointer.push_back({action, x, y}); }

  const WebViewSettings& Settings() const { return m_settings; }
  const std::string& Html() const { return m_html; }
  const std::string& BaseUrl() const { return m_baseUrl; }
  int LoadCount() const { return m_loads; }
  const std::vector<std::string>& Scripts() const { return m_scripts; }
  const WebViewRect& Rect() const { return m_rect; }
  bool Visible() const { return m_visible; }
  struct PointerStep {
    PointerAction action;
    float x;
    float y;
  };
  /// What the pointer did in the page, at points of the page.
  const std::vector<PointerStep>& PointerSteps() const { return m_pointer; }

 private:
  WebViewSettings m_settings;
  std::string m_html;
  std::string m_baseUrl;
  int m_loads = 0;
  std::vector<std::string> m_scripts;
  WebViewRect m_rect;
  bool m_visible = false;
  std::vector<PointerStep> m_pointer;
};

/// The web view engine of headless runs and tests.
class RecordingWebViewBackend final : public WebViewBackend {
 public:
  const char* Name() const override { return "recording"; }
  std::unique_ptr<WebViewPage> Open(const WebViewSettings& settings) override {
    return std::make_unique<RecordingWebViewPage>(settings);
  }
};

}  // namespace engine
