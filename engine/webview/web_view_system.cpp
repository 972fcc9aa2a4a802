/*
 * Gives a world one web view system, made on first request, which lets the engine work each frame
 * and then passes queued page events to the live views.
 */
#include "engine/webview/web_view_system.h"

#include "engine/core/world.h"
#include "engine/webview/recording_web_view.h"
#include "engine/webview/web_view_object.h"

namespace engine {

WebViewSystem& WebViewSystem::Of(World& world) {
  if (WebViewSystem* existing = world.GetSystem<WebViewSystem>()) return *existing;
  return world.AddSystem(std::make_unique<WebViewSystem>());
}

WebViewSystem::WebViewSystem() : m_backend(std::make_shared<RecordingWebViewBackend>()) {}

void WebViewSystem::SetBackend(std::shared_ptr<WebViewBackend> backend) {
  // Null is ignored, so m_backend is never null and EarlyFrame can call it unchecked.
  if (backend) m_backend = std::move(backend);
}

void WebViewSystem::EarlyFrame(World& world) {
  m_backend->Pump();
  for (WebViewObject& view : world.Live<WebViewObject>()) {
    if (view.IsLive()) view.DeliverPageEvents();
  }
}

}  // namespace engine
