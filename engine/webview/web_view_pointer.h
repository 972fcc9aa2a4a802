#pragma once

#include <map>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/webview/web_view_object.h"

namespace engine {

class World;

/// Routes a window's pointer to the web views over the game, as a device's touch reaches a view
/// that lies over the game: a press on a shown view, and everything of that pointer until its
/// release, goes to the view's page and not to the game. Moves of a pointer that is not pressed
/// reach the page under it too (for hover), and the game as well.
class WebViewPointer {
 public:
  /// Hands the event to a page; true when the game must not see it. `position` in screen pixels
  /// from the top-left corner.
  bool Route(World& world, WebViewPage::PointerAction action, int pointerId, Vec2 position);

 private:
  std::map<int, Ref<WebViewObject>> m_pressed;
};

}  // namespace engine
