/*
 * Answers the engine's host calls from stored HostParameters, with intent extras and page
 * functions reading the same values. Outgoing calls and page events are wrapped as HostCalls and
 * handed to Deliver under one mutex, so they go out one at a time.
 */
#include "hosts/parameter_host.h"

namespace hosts {

std::optional<std::string> ParameterHost::IntentStringExtra(std::string_view key) { return m_parameters.Text(key); }

std::int32_t ParameterHost::IntentIntExtra(std::string_view key, std::int32_t defaultValue) {
  return m_parameters.Int(key).value_or(defaultValue);
}

void ParameterHost::CallActivity(std::string_view method, const std::vector<engine::HostArg>& args) {
  std::lock_guard lock(m_deliveryMutex);
  Deliver(HostCall{std::string(method), args});
}

std::string ParameterHost::PageString(std::string_view function) {
  return m_parameters.Text(HostParameters::ParameterOfPageFunction(function)).value_or("");
}

std::int32_t ParameterHost::PageInt(std::string_view function) {
  // A value that is absent or not a 32-bit whole number reads as 0.
  return m_parameters.Int(HostParameters::ParameterOfPageFunction(function)).value_or(0);
}

void ParameterHost::PageEvent(std::string_view contractJson) {
  std::lock_guard lock(m_deliveryMutex);
  Deliver(HostCall{"OnUnityEvent", {std::string(contractJson)}});
}

}  // namespace hosts
