// HttpFetcher on a web page: the browser's fetch, which only completes asynchronously. A Fetch
// starts the request and throws Pending; once the response has come in whole (or failed), the
// same Fetch hands it to the sink.
#include "engine/remote/http_fetcher.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/remote/content_location.h"

// Requests live in Module.playerFetches by id: {done, error, body (Uint8Array), bytes}.
EM_JS(int, player_fetch_start, (const char* urlText, const char* shownText, double connectSeconds,
                                double stallSeconds, double minBytesPerSecond, double rateWindow,
                                double requestSeconds), {
  const url = UTF8ToString(urlText);
  const shown = UTF8ToString(shownText);
  const fetches = Module.playerFetches || (Module.playerFetches = {next: 1, requests: {}});
  const id = fetches.next++;
  const request = {done: false, error: "", body: null, bytes: 0};
  fetches.requests[id] = request;
  const controller = new AbortController();
  const start = performance.now();
  let last = start;
  let windowStart = start;
  let windowBytes = 0;
  let stopped = "";
  const seconds = (s) => String(Math.round(s * 1e6) / 1e6);
  const watch = setInterval(() => {
    const now = performance.now();
    if (stallSeconds > 0 && now - last > stallSeconds * 1000) {
      stopped = "no data from " + shown + " for " + seconds(stallSeconds) + " s; giving up";
    } else if (requestSeconds > 0 && now - start > requestSeconds * 1000) {
      stopped = "download of " + shown + " took longer than " + seconds(requestSeconds) + " s; giving up";
    } else if (minBytesPerSecond > 0 && rateWindow > 0 && now - windowStart >= rateWindow * 1000) {
      if (request.bytes - windowBytes < minBytesPerSecond * rateWindow) {
        stopped = "download of " + shown + " slower than " + seconds(minBytesPerSecond) + " bytes/s for " +
                  seconds(rateWindow) + " s; giving up";
      }
      windowStart = now;
      windowBytes = request.bytes;
    }
    if (stopped) controller.abort();
  }, 50);
  (async () => {
    try {
      const response = await fetch(url, {signal: controller.signal, redirect: "follow", credentials: "same-origin"});
      last = performance.now();
      if (!response.ok) throw {http: response.status};
      const chunks = [];
      const reader = response.body.getReader();
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        last = performance.now();
        request.bytes += value.length;
        chunks.push(value);
      }
      const body = new Uint8Array(request.bytes);
      let at = 0;
      for (const chunk of chunks) {
        body.set(chunk, at);
        at += chunk.length;
      }
      request.body = body;
    } catch (e) {
      if (stopped) request.error = stopped;
      else if (e && e.http) request.error = "HTTP " + e.http + " from " + shown;
      else request.error = "cannot download " + shown + ": " + (e && e.message ? e.message : String(e));
    }
    clearInterval(watch);
    request.done = true;
  })();
  return id;
});

EM_JS(int, player_fetch_done, (int id), {
  const request = Module.playerFetches.requests[id];
  return request && request.done ? 1 : 0;
});

// The error text (malloc'd; empty on success) of a finished request.
EM_JS(char*, player_fetch_error, (int id), {
  const text = Module.playerFetches.requests[id].error;
  const size = lengthBytesUTF8(text) + 1;
  const pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
});

EM_JS(double, player_fetch_size, (int id), {
  const body = Module.playerFetches.requests[id].body;
  return body ? body.length : 0;
});

EM_JS(void, player_fetch_copy, (int id, double offset, char* into, int size), {
  const body = Module.playerFetches.requests[id].body;
  HEAPU8.set(body.subarray(offset, offset + size), into);
});

EM_JS(void, player_fetch_forget, (int id), {
  delete Module.playerFetches.requests[id];
});

namespace engine {

struct HttpFetcher::Handles {
  int request = 0;  // the request under way or finished and not yet taken; 0: none
  std::string url;
};

HttpFetcher::HttpFetcher() : m_handles(std::make_unique<Handles>()) {}

HttpFetcher::~HttpFetcher() {
  if (m_handles->request != 0) player_fetch_forget(m_handles->request);
}

std::string HttpFetcher::Fetch(const std::string& url, const FetchLimits& limits, const Sink& sink,
                               const std::atomic<bool>& cancel) {
  Handles& handles = *m_handles;
  const std::string shown = ContentLocation::Redact(url);
  if (handles.request != 0 && handles.url != url) {
    player_fetch_forget(handles.request);
    handles.request = 0;
  }
  if (handles.request == 0) {
    handles.url = url;
    handles.request = player_fetch_start(url.c_str(), shown.c_str(), limits.connectTimeout, limits.stallTimeout,
                                         limits.minBytesPerSecond, limits.rateWindow, limits.requestTimeout);
    throw Pending{};
  }
  if (!player_fetch_done(handles.request)) throw Pending{};

  const int request = handles.request;
  handles.request = 0;
  struct Forget {
    int id;
    ~Forget() { player_fetch_forget(id); }
  } forget{request};
  char* errorText = player_fetch_error(request);
  std::string error(errorText);
  std::free(errorText);
  if (!error.empty()) return error;
  if (cancel.load()) return "download of " + shown + " cancelled";

  const auto size = static_cast<std::uint64_t>(player_fetch_size(request));
  std::vector<char> chunk(64 * 1024);
  for (std::uint64_t at = 0; at < size;) {
    const int piece = static_cast<int>(std::min<std::uint64_t>(chunk.size(), size - at));
    player_fetch_copy(request, static_cast<double>(at), chunk.data(), piece);
    std::string sinkError;
    if (!sink(std::string_view(chunk.data(), static_cast<std::size_t>(piece)), sinkError)) return sinkError;
    at += static_cast<std::uint64_t>(piece);
  }
  return {};
}

bool HttpFetcher::Busy() const { return m_handles->request != 0 && !player_fetch_done(m_handles->request); }

}  // namespace engine
