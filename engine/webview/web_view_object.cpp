#include "engine/webview/web_view_object.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/dispatcher.h"
#include "engine/core/engine_errors.h"
#include "engine/core/log_stream.h"
#include "engine/core/method_table.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/webview/page_choices.h"
#include "engine/webview/web_view_system.h"

namespace engine {

WebViewObject::~WebViewObject() = default;

const MethodTable& WebViewObject::Methods() const {
  static const MethodTable table(Component::Methods(), {{"PageMessage", MethodTable::Bind(&WebViewObject::PageMessage)}});
  return table;
}

WebViewPage& WebViewObject::OpenPage(const char* what) const {
  if (!m_page) throw EngineStateError(std::string("web view '") + Object().Path() + "': " + what + " before Init");
  return *m_page;
}

void WebViewObject::Init(WebViewHandlers handlers, WebViewSettings settings) {
  if (m_page) throw EngineStateError("web view '" + Object().Path() + "' is already initialised");
  std::shared_ptr<WebViewBackend> backend = WebViewSystem::Of(GetWorld()).Backend();
  // Opened before any member changes, so if Open throws, the view is still uninitialised and Init
  // can be called again.
  m_page = backend->Open(settings);
  m_backend = std::move(backend);
  m_handlers = std::move(handlers);
  m_page->SetRect(m_rect);
  m_page->SetVisible(m_visible);
}

void WebViewObject::SetCenterPositionWithScale(Vec2 center, Vec2 scale) {
  const ScreenSize screen = GetWorld().Screen();
  // The centre counts upwards but margins count from the top, hence the flip. On an 800 by 600
  // screen, scale (400, 200) and centre (100, 50) give left 300, bottom 250, top 150 and right
  // 100.
  const float left = (static_cast<float>(screen.width) - scale.x) / 2.0f + center.x;
  const float bottom = (static_cast<float>(screen.height) - scale.y) / 2.0f + center.y;
  const float top = static_cast<float>(screen.height) - (bottom + scale.y);
  const float right = static_cast<float>(screen.width) - (left + scale.x);
  auto pixels = [](float value) {
    // Far off-screen values are held where an int still counts them.
    const float limit = 1e8f;
    // The finite check comes first because clamp would let a NaN through to lround.
    return static_cast<int>(std::lround(std::clamp(std::isfinite(value) ? value : 0.0f, -limit, limit)));
  };
  SetMargins(pixels(left), pixels(top), pixels(right), pixels(bottom));
}

void WebViewObject::SetMargins(int left, int top, int right, int bottom) {
  const ScreenSize screen = GetWorld().Screen();
  // Margins that overlap give a size of 0 rather than a negative one, and AddTreeDraws then draws
  // nothing.
  m_rect = {left, top, std::max(0, screen.width - left - right), std::max(0, screen.height - top - bottom)};
  OpenPage("SetMargins").SetRect(m_rect);
}

void WebViewObject::SetVisibility(bool visible) {
  WebViewPage& page = OpenPage("SetVisibility");
  // The mark comes off while hiding, so that the page does not still carry it when shown again.
  if (!visible) MarkChoice(-1);
  m_visible = visible;
  page.SetVisible(visible);
}

void WebViewObject::LoadHTML(const std::string& html, const std::string& baseUrl) {
  OpenPage("LoadHTML").LoadHTML(html, baseUrl);
  // A new page has told nothing yet and marks nothing.
  m_choices = 0;
  m_mark = -1;
}

void WebViewObject::EvaluateJS(const std::string& script) { OpenPage("EvaluateJS").EvaluateJS(script); }

bool WebViewObject::AcceptsPageMessage(const std::string& message) const {
  // A count is taken even while hidden, so ChoiceCount is right as soon as the view is shown.
  return m_visible || ChoiceCountIn(message).has_value();
}

void WebViewObject::PageMessage(const std::string& message) {
  // Called only for its throw before Init.
  OpenPage("PageMessage");
  if (!AcceptsPageMessage(message)) {
    GetWorld().Log().Warning("web view '" + Object().Path() + "' is hidden: the page message \"" + message + "\" is dropped");
    return;
  }
  // Waits for the next DeliverPageEvents. Visibility is checked here and not again at delivery.
  m_standInMessages.push_back(message);
}

void WebViewObject::DeliverPageEvents() {
  if (!m_page) return;
  std::vector<WebViewEvent> events = m_page->TakeEvents();
  const std::size_t fromPage = events.size();
  for (std::string& message : std::exchange(m_standInMessages, {})) {
    events.push_back({WebViewEvent::Kind::Message, std::move(message)});
  }
  for (std::size_t i = 0; i < events.size(); ++i) {
    // A handler may end the view; what the page said after that goes unheard.
    if (!m_page || !IsLive()) return;
    const bool message = events[i].kind == WebViewEvent::Kind::Message;
    // The watcher hears only what the page itself sent, choice counts included, since this runs
    // before they are filtered out.
    if (i < fromPage && message) {
      // Copied: the watcher may replace itself.
      const WebViewSystem::PageMessageWatcher watcher = WebViewSystem::Of(GetWorld()).Watcher();
      if (watcher) watcher(*this, events[i].text);
    }
    if (const std::optional<int> count = message ? ChoiceCountIn(events[i].text) : std::nullopt) {
      TakeChoiceCount(*count);
      continue;
    }
    Deliver(events[i]);
  }
}

void WebViewObject::Deliver(const WebViewEvent& event) {
  using Kind = WebViewEvent::Kind;
  const std::function<void(const std::string&)>* handler = nullptr;
  const char* hook = "";
  switch (event.kind) {
    case Kind::Message: handler = &m_handlers.message; hook = "WebView.message"; break;
    case Kind::Error: handler = &m_handlers.error; hook = "WebView.error"; break;
    case Kind::HttpError: handler = &m_handlers.httpError; hook = "WebView.httpError"; break;
    case Kind::Started: handler = &m_handlers.started; hook = "WebView.started"; break;
    case Kind::Loaded: handler = &m_handlers.loaded; hook = "WebView.loaded"; break;
    case Kind::Hooked: handler = &m_handlers.hooked; hook = "WebView.hooked"; break;
  }
  if (!handler || !*handler) return;
  // A copy: the handler may replace the handlers.
  const std::function<void(const std::string&)> call = *handler;
  Dispatch(*this, hook, [&] { call(event.text); });
}

// Hiding only masks the count; m_choices keeps it for when the view is shown again.
int WebViewObject::ChoiceCount() const { return IsLive() && m_visible && m_page ? m_choices : 0; }

void WebViewObject::MarkChoice(int index) {
  // Every index outside the choices means no mark. Asking for the mark already set sends no
  // script.
  if (index < 0 || index >= m_choices) index = -1;
  if (!m_page || index == m_mark) return;
  m_mark = index;
  ShowMark();
}

void WebViewObject::ClickChoice(int index) {
  if (m_page && m_visible && index >= 0 && index < m_choices) m_page->EvaluateJS(ClickChoiceScript(index));
}

void WebViewObject::TakeChoiceCount(int count) {
  m_choices = count;
  if (m_mark < 0) return;
  // The page's choices changed: the mark goes on the same place among the new ones, if any.
  m_mark = std::min(m_mark, count - 1);
  ShowMark();
}

void WebViewObject::ShowMark() {
  // Looked up for each mark, so the outline follows the current screen size.
  const FocusRingLook look = FocusRingLookOf(GetWorld().Screen());
  m_page->EvaluateJS(MarkChoiceScript(m_mark, look.thick, look.color));
}

void WebViewObject::OnDestroy() {
  // The page goes before the backend that opened it.
  m_page.reset();
  m_backend.reset();
}

DrawTreeSource::Placement WebViewObject::TreePlacement() const {
  if (!IsLive() || !m_visible || !m_page) return Placement::Hidden;
  return Placement::Overlay;
}

// No other source can have a higher key.
std::int64_t WebViewObject::TreeSortKey() const { return std::numeric_limits<std::int64_t>::max(); }

void WebViewObject::AddTreeDraws(const DrawView& view, DrawList& list, TextMeasurer* measurer) const {
  (void)view;
  (void)measurer;
  std::shared_ptr<const Texture> picture = m_page ? m_page->Picture() : nullptr;
  if (!picture || m_rect.width <= 0 || m_rect.height <= 0) return;
  const float left = static_cast<float>(m_rect.x);
  const float top = static_cast<float>(m_rect.y);
  const float right = left + static_cast<float>(m_rect.width);
  const float bottom = top + static_cast<float>(m_rect.height);
  // Screen pixels with y running down, from the bottom left corner by way of the top left.
  const Vec2 corners[4] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
  list.AddQuad(corners, std::move(picture), TextureArea{}, Color{1, 1, 1, 1}, Ref<SceneObject>(Object()));
}

}  // namespace engine
