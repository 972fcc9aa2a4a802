/*
 * Connects the host's back and report buttons to the platform they run on. Each button adds its
 * click method as a press handler when enabled; a click then calls an activity method on Android
 * or sends a JSON event to the page on WebGL, and on other platforms it is only logged, apart from
 * the back button's stored count.
 */
#include "launcher/android_buttons_manager.h"

#include "engine/core/host_bridge.h"
#include "engine/core/json_record.h"
#include "engine/core/preference_store.h"
#include "engine/core/world.h"
#include "launcher/web_gl.h"

namespace launcher::buttons {

void AndroidButtonsManager::CallAndroidFunction(std::string_view methodName) {
  engine::World& world = GetWorld();
  if (!world.Host()) {
    world.Log().Error("Activity in Unity: AndroidButtonsManager is null");
    return;
  }
  world.Host()->CallActivity(methodName, {});
}

void AndroidButtonsManager::AddPressHandler(void (AndroidButtonsManager::*handler)()) {
  buttonComponent = Object().GetComponent<engine::Button>();
  // The handler holds a Ref to this component rather than a raw pointer, and calls the member
  // function through it.
  const engine::Ref<AndroidButtonsManager> self(*this);
  buttonComponent->AddListener([self, handler] { ((*self).*handler)(); });
}

// The cast to a base member pointer is valid because the handler is later called on this same
// BackButton object.
void BackButton::OnEnable() { AddPressHandler(static_cast<void (AndroidButtonsManager::*)()>(&BackButton::ClickBackEvent)); }

void BackButton::ClickBackEvent() {
  engine::World& world = GetWorld();
  world.Log().Info("Back Button Click Event");
  // Stored before the host is told, so the value is in place if the host reacts by ending the
  // game; Manager::OnQuit reads this key.
  world.Preferences().SetInt("falseCount_key", -1);
  if (world.Platform() == engine::RuntimePlatform::Android) CallAndroidFunction(androidBackMethodString);
  if (world.Platform() == engine::RuntimePlatform::WebGL) {
    WebGL::OnUnityEvent(world, engine::ToJson(WebGL::Contract::BackButton{}));
  }
}

void ReportButton::OnEnable() {
  AddPressHandler(static_cast<void (AndroidButtonsManager::*)()>(&ReportButton::ClickReportEvent));
}

void ReportButton::ClickReportEvent() {
  engine::World& world = GetWorld();
  world.Log().Info("Report Button Click Event");
  if (world.Platform() == engine::RuntimePlatform::Android) CallAndroidFunction(androidReportMethodString);
  if (world.Platform() == engine::RuntimePlatform::WebGL) {
    WebGL::OnUnityEvent(world, engine::ToJson(WebGL::Contract::ReportButton{}));
  }
}

}  // namespace launcher::buttons
