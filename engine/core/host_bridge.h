#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// One argument of a host activity method: Android strings and 32-bit ints.
using HostArg = std::variant<std::string, std::int32_t>;

/// A failure of the bridge itself (no activity, no such method on the host).
class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Everything the player can reach of its host: the Android activity with its intent, or the web
/// page's function library. One implementation per host (command line, recorder for tests, JNI,
/// web). Any thread may call it: error reports come from log handlers on the thread that logged.
class HostBridge {
 public:
  virtual ~HostBridge() = default;

  /// The intent's string extra; nullopt when absent.
  virtual std::optional<std::string> IntentStringExtra(std::string_view key) = 0;
  /// The intent's int extra, or `defaultValue` when absent.
  virtual std::int32_t IntentIntExtra(std::string_view key, std::int32_t defaultValue) = 0;
  /// Calls a method of the host activity with its arguments in order; throws `HostError` when the
  /// bridge cannot make the call.
  virtual void CallActivity(std::string_view method, const std::vector<HostArg>& args) = 0;

  /// A page function returning text ("UnityGetGameUrl", "UnityGetGameDir", "UnityGetGameJson",
  /// "UnityGetGameType").
  virtual std::string PageString(std::string_view function) = 0;
  /// A page function returning an int ("UnityGetTimeoutSeconds").
  virtual std::int32_t PageInt(std::string_view function) = 0;
  /// The page's "OnUnityEvent" with the JSON text of one contract message.
  virtual void PageEvent(std::string_view contractJson) = 0;
};

}  // namespace engine
