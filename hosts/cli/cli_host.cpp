/*
 * Flushes each JSON line so a piped reader sees it promptly.
 */
#include "hosts/cli/cli_host.h"

namespace hosts {

void CliHost::Deliver(const HostCall& call) { m_out << call.Json() << '\n' << std::flush; }

}  // namespace hosts
