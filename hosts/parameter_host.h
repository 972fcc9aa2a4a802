#pragma once

#include <mutex>

#include "engine/core/host_bridge.h"
#include "hosts/host_call.h"
#include "hosts/host_parameters.h"

namespace hosts {

/// A host whose intent extras and page values come from `HostParameters` and whose calls go to
/// `Deliver`: activity methods as themselves, page events as a call of "OnUnityEvent" with the
/// contract JSON as its one argument. Calls are delivered one at a time, from any thread.
class ParameterHost : public engine::HostBridge {
 public:
  explicit ParameterHost(HostParameters parameters) : m_parameters(std::move(parameters)) {}

  std::optional<std::string> IntentStringExtra(std::string_view key) override;
  std::int32_t IntentIntExtra(std::string_view key, std::int32_t defaultValue) override;
  void CallActivity(std::string_view method, const std::vector<engine::HostArg>& args) override;
  std::string PageString(std::string_view function) override;
  std::int32_t PageInt(std::string_view function) override;
  void PageEvent(std::string_view contractJson) override;

  const HostParameters& Parameters() const { return m_parameters; }

 protected:
  /// Called with the delivery lock held.
  virtual void Deliver(const HostCall& call) = 0;

 private:
  HostParameters m_parameters;
  std::mutex m_deliveryMutex;
};

}  // namespace hosts
