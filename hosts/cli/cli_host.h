#pragma once

#include <ostream>

#include "hosts/parameter_host.h"

namespace hosts {

/// The command-line host: extras and page values from flags or a JSON file, and every host call
/// written as one JSON line (see `HostCall::Json`) to `out`, flushed at once.
class CliHost : public ParameterHost {
 public:
  CliHost(HostParameters parameters, std::ostream& out) : ParameterHost(std::move(parameters)), m_out(out) {}

 protected:
  void Deliver(const HostCall& call) override;

 private:
  std::ostream& m_out;
};

}  // namespace hosts
