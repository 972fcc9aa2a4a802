// Host messages: any line must give a message or be refused with an error text; never throw.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "hosts/cli/host_message_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto message = hosts::HostMessageReader::Parse(line, error);
  if (!message && error.empty()) std::abort();
  return 0;
}
