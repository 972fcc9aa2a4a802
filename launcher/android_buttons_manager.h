#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace launcher::buttons {

/// Base of the host buttons that reach the host: calls a method of the Android activity.
class AndroidButtonsManager : public engine::Component {
 public:
  static constexpr const char* androidBackMethodString = "BackButtonClick";
  static constexpr const char* androidReportMethodString = "ReportButtonClick";

  engine::Ref<engine::Button> buttonComponent;


  /// Calls the host method with no argument; logs an error when there is no activity.
  void CallAndroidFunction(std::string_view methodName);

 protected:
  /// Adds `handler` to the own button's press handlers (at each enabling, so they pile up).
  void AddPressHandler(void (AndroidButtonsManager::*handler)());
};

/// The host's back button: stores -1 as the wrong-answer count and tells the host.
class BackButton : public AndroidButtonsManager {
 public:

 protected:
  void OnEnable() override;

 private:
  void ClickBackEvent();
};

/// The host's report button.
class ReportButton : public AndroidButtonsManager {
 public:

 protected:
  void OnEnable() override;

 private:
  void ClickReportEvent();
};

}  // namespace launcher::buttons
