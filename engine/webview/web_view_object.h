#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/render/draw_tree_source.h"
#include "engine/ui/inner_choices.h"
#include "engine/webview/web_view_page.h"

namespace engine {

/// What a web view tells its owner; each runs on the main thread through the dispatcher, and an
/// unset one is skipped.
struct WebViewHandlers {
  std::function<void(const std::string&)> message;    // a text from the page's channel
  std::function<void(const std::string&)> error;
  std::function<void(const std::string&)> httpError;
  std::function<void(const std::string&)> loaded;     // a load finished (its URL)
  std::function<void(const std::string&)> started;    // a load began (its URL)
  std::function<void(const std::string&)> hooked;     // a navigation away was refused (its URL)
};

/// An embedded web view: a page over the game at a rectangle of the screen, in the world's web
/// view engine (`WebViewSystem`). It is made hidden; the page goes with the component. Drawn over
/// everything the cameras and canvases drew, when its engine draws pictures of it.
///
/// Page messages reach the handlers between frames. A host or a play script stands in for the
/// page with the method "PageMessage" (a text as the page would send it); a hidden view takes
/// none, as nobody can touch it.
///
/// A shown view whose page has choices is one stop of keyboard and switch play (`InnerChoices`).
/// The page bridge (`kPageChoicesScript`) tells how many with the message "playerChoices:N",
/// which the view keeps for itself, hidden or shown, and which its handler never hears; marks and
/// clicks are scripts run in the page.
class WebViewObject final : public Component, public DrawTreeSource, public InnerChoices {
 public:
  WebViewObject() = default;
  /// A copy has no page of its own; it is initialised again.
  WebViewObject(const WebViewObject& other) : Component(other) {}
  ~WebViewObject() override;

  const MethodTable& Methods() const override;

  /// Opens the page. Throws `EngineStateError` when the view already has one.
  void Init(WebViewHandlers handlers, WebViewSettings settings);
  bool IsInitialized() const { return m_page != nullptr; }
  /// Places the view `scale` pixels wide and high with its centre `center` pixels from the
  /// screen's centre (y up).
  void SetCenterPositionWithScale(Vec2 center, Vec2 scale);
  /// Places the view by its distances from the screen's edges, in pixels.
  void SetMargins(int left, int top, int right, int bottom);
  void SetVisibility(bool visible);
  bool GetVisibility() const { return m_visible; }
  void LoadHTML(const std::string& html, const std::string& baseUrl = "");
  void EvaluateJS(const std::string& script);
  /// A message as if the page had sent it; dropped with a warning while the view is hidden,
  /// unless it is the bridge's count of choices.
  void PageMessage(const std::string& message);
  /// Whether `PageMessage(message)` would take the message now.
  bool AcceptsPageMessage(const std::string& message) const;

  int ChoiceCount() const override;
  void MarkChoice(int index) override;
  void ClickChoice(int index) override;

  const WebViewRect& Rect() const { return m_rect; }
  /// The page, for the window's pointer and for tests; null before `Init`.
  WebViewPage* Page() const { return m_page.get(); }
  /// Hands what the page reported since the last call to the handlers (once a frame).
  void DeliverPageEvents();

  Placement TreePlacement() const override;
  const Camera* TreeCamera() const override { return nullptr; }
  int TreeSortingOrder() const override { return 0; }
  std::int64_t TreeSortKey() const override;
  void AddTreeDraws(const DrawView& view, DrawList& list, TextMeasurer* measurer) const override;

 protected:
  void OnDestroy() override;

 private:
  WebViewPage& OpenPage(const char* what) const;
  void Deliver(const WebViewEvent& event);
  void TakeChoiceCount(int count);
  void ShowMark();

  std::shared_ptr<WebViewBackend> m_backend;  // kept as long as its page
  std::unique_ptr<WebViewPage> m_page;
  WebViewHandlers m_handlers;
  WebViewRect m_rect;
  bool m_visible = false;
  std::vector<std::string> m_standInMessages;
  int m_choices = 0;  // as the page last told
  int m_mark = -1;    // the choice the page was last asked to mark
};

}  // namespace engine
