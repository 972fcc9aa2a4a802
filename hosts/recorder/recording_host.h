#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "hosts/parameter_host.h"

namespace hosts {

/// The host for tests: records every call in memory, in order; can be told to fail a method.
class RecordingHost : public ParameterHost {
 public:
  explicit RecordingHost(HostParameters parameters = {}) : ParameterHost(std::move(parameters)) {}

  /// The calls so far, in order.
  std::vector<HostCall> Calls() const;
  /// The calls so far as their JSON lines.
  std::vector<std::string> Lines() const;
  /// Makes every later call of `method` throw `HostError`, as a host without that method would.
  void FailMethod(std::string method);

 protected:
  void Deliver(const HostCall& call) override;

 private:
  mutable std::mutex m_mutex;
  std::vector<HostCall> m_calls;
  std::vector<std::string> m_failing;
};

}  // namespace hosts
