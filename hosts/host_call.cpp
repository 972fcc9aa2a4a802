/*
 * Writes a host call as one line of JSON, quoting the method name and string arguments and
 * printing integers bare; an empty argument list gives "args":[].
 */
#include "hosts/host_call.h"

#include "engine/core/json_record.h"

namespace hosts {

std::string HostCall::Json() const {
  std::string out = "{\"call\":" + engine::JsonQuote(method);
  out += ",\"args\":[";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += ',';
    if (const auto* text = std::get_if<std::string>(&args[i])) {
      out += engine::JsonQuote(*text);
    } else {
      out += std::to_string(std::get<std::int32_t>(args[i]));
    }
  }
  out += "]}";
  return out;
}

}  // namespace hosts
