#include "engine/webview/web_view_pointer.h"

#include "engine/core/world.h"

namespace engine {

namespace {

// The shown view on top at the point (the last drawn), if any.
WebViewObject* ViewAt(World& world, Vec2 position) {
  WebViewObject* top = nullptr;
  for (WebViewObject& view : world.Live<WebViewObject>()) {
    if (view.GetVisibility() && view.Page() && view.Rect().Contains(position.x, position.y)) top = &view;
  }
  return top;
}

void Send(WebViewObject& view, WebViewPage::PointerAction action, Vec2 position) {
  view.Page()->Pointer(action, position.x - static_cast<float>(view.Rect().x), position.y - static_cast<float>(view.Rect().y));
}

}  // namespace

bool WebViewPointer::Route(World& world, WebViewPage::PointerAction action, int pointerId, Vec2 position) {
  using Action = WebViewPage::PointerAction;
  if (action == Action::Down) {
    WebViewObject* view = ViewAt(world, position);
    if (!view) return false;
    m_pressed[pointerId] = *view;
    Send(*view, action, position);
    return true;
  }
  const auto pressed = m_pressed.find(pointerId);
  if (pressed == m_pressed.end()) {
    if (action == Action::Move) {
      if (WebViewObject* view = ViewAt(world, position)) Send(*view, action, position);
    }
    return false;
  }
  // A view hidden or gone meanwhile hears no more of the press; the game does not either.
  WebViewObject* view = pressed->second.Get();
  if (view && view->Page() && view->GetVisibility()) Send(*view, action, position);
  if (action == Action::Up) m_pressed.erase(pressed);
  return true;
}

}  // namespace engine
