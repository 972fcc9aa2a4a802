/*
 * Keeps delivered calls in a list behind a mutex, so a test can read it while other threads
 * deliver; a call refused by FailMethod throws before it is stored.
 */
#include "hosts/recorder/recording_host.h"

#include <algorithm>

namespace hosts {

std::vector<HostCall> RecordingHost::Calls() const {
  std::lock_guard lock(m_mutex);
  return m_calls;
}

std::vector<std::string> RecordingHost::Lines() const {
  std::vector<std::string> lines;
  // Calls() returns a copy, so the JSON is built without holding the lock.
  for (const HostCall& call : Calls()) lines.push_back(call.Json());
  return lines;
}

void RecordingHost::FailMethod(std::string method) {
  std::lock_guard lock(m_mutex);
  m_failing.push_back(std::move(method));
}

void RecordingHost::Deliver(const HostCall& call) {
  std::lock_guard lock(m_mutex);
  if (std::find(m_failing.begin(), m_failing.end(), call.method) != m_failing.end()) {
    throw engine::HostError("the host has no method " + call.method);
  }
  m_calls.push_back(call);
}

}  // namespace hosts
