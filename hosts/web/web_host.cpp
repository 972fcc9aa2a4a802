/*
 * Answers the engine's host requests from a web page by calling C functions that the page's script
 * library provides. Text and errors come back as malloc'd C strings; Take copies and frees them,
 * and a reported error is thrown as a HostError. There is no intent here, so the intent getters
 * return nullopt or the caller's default.
 */
#include "hosts/web/web_host.h"

#include <cstdlib>
#include <string>

extern "C" {
// page_library.js. Text comes back malloc'd, or null with the error in *error (malloc'd).
char* player_page_string(const char* function, char** error);
int player_page_int(const char* function, char** error);
void player_page_event(const char* json);
}

namespace hosts {

namespace {

std::string Take(char* text) {
  // Null becomes an empty string, and free accepts null, so neither case needs a branch.
  std::string copy = text ? text : "";
  std::free(text);
  return copy;
}

}  // namespace

std::optional<std::string> WebHost::IntentStringExtra(std::string_view) { return std::nullopt; }

std::int32_t WebHost::IntentIntExtra(std::string_view, std::int32_t defaultValue) { return defaultValue; }

void WebHost::CallActivity(std::string_view method, const std::vector<engine::HostArg>&) {
  throw engine::HostError("no Android activity on a web page to call " + std::string(method) + " on");
}

std::string WebHost::PageString(std::string_view function) {
  char* error = nullptr;
  // A string_view need not end in a null, so a temporary std::string supplies one for the duration
  // of the call.
  char* value = player_page_string(std::string(function).c_str(), &error);
  if (error) throw engine::HostError(Take(error));
  return Take(value);
}

std::int32_t WebHost::PageInt(std::string_view function) {
  char* error = nullptr;
  const int value = player_page_int(std::string(function).c_str(), &error);
  if (error) throw engine::HostError(Take(error));
  return value;
}

void WebHost::PageEvent(std::string_view contractJson) { player_page_event(std::string(contractJson).c_str()); }

}  // namespace hosts
