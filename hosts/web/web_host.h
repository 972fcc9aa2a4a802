#pragma once

#include "engine/core/host_bridge.h"

namespace hosts {

/// The web page as host: the page functions (`UnityGetGameUrl`, …) and `OnUnityEvent` that the
/// page gives the player when it creates it (page_library.js), falling back to global functions
/// of those names. There is no Android activity: its methods raise `HostError`.
class WebHost : public engine::HostBridge {
 public:
  std::optional<std::string> IntentStringExtra(std::string_view key) override;
  std::int32_t IntentIntExtra(std::string_view key, std::int32_t defaultValue) override;
  void CallActivity(std::string_view method, const std::vector<engine::HostArg>& args) override;
  /// Throws `HostError` when the page has no such function or it throws.
  std::string PageString(std::string_view function) override;
  std::int32_t PageInt(std::string_view function) override;
  /// A page without `OnUnityEvent`, or whose handler throws, has the message written to the
  /// console instead: a report must never fail in turn.
  void PageEvent(std::string_view contractJson) override;
};

}  // namespace hosts
