/*
 * Downloads a URL with libcurl on the calling thread and streams the body into the caller's sink.
 * Fetch drives one easy handle through a multi handle in a short polling loop, so it can check
 * cancellation and the time and rate limits between steps. The callbacks run inside that loop and
 * report through a Transfer on Fetch's stack, so no locking is needed. Both handles are kept
 * between calls, and each call must take the easy handle out of the multi handle before it
 * returns.
 */
#include "engine/remote/http_fetcher.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "engine/core/c_text.h"
#include "engine/core/shared_library.h"
#include "engine/remote/content_location.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Short enough that a cancel or a stall is noticed promptly, long enough to cost nothing.
constexpr int kPollMilliseconds = 20;

// libcurl is opened at the first download: a player that reads local files never loads it.
#define PLAYER_CURL_FUNCTIONS(X)                                                                      \
  X(curl_global_init) X(curl_easy_init) X(curl_easy_cleanup) X(curl_easy_reset) X(curl_easy_setopt)   \
  X(curl_easy_getinfo) X(curl_easy_strerror) X(curl_multi_init) X(curl_multi_cleanup)                \
  X(curl_multi_add_handle) X(curl_multi_remove_handle) X(curl_multi_perform) X(curl_multi_poll)      \
  X(curl_multi_info_read)

// The fields come from the same list that the loader uses, so a libcurl function must be added to
// that list before it can be called.
struct Curl {
  PLAYER_CURL_FUNCTIONS(PLAYER_FUNCTION_FIELD)
};

/// libcurl, opened and initialised once; null when it cannot be, with `why` saying why.
const Curl* OpenCurl(std::string& why) {
  const Curl* curl = LoadOnce<Curl>(
      [](Curl& functions, std::string& error) {
        if (!PLAYER_LOAD_LIBRARY("libcurl.so.4", PLAYER_CURL_FUNCTIONS)) return false;
        // Global initialisation has to succeed before any handle is made.
        if (functions.curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) return true;
        error = "libcurl cannot be initialised";
        return false;
      },
      why);
  if (!curl) why = "remote: " + why;
  return curl;
}

// The state of one request, written by the callbacks and read by the loop in Fetch.
struct Transfer {
  const HttpFetcher::Sink* sink = nullptr;
  std::string sinkError;
  bool sinkFailed = false;
  Clock::time_point lastActivity;
  std::uint64_t bytes = 0;  // headers and body so far
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  transfer.lastActivity = Clock::now();
  transfer.bytes += bytes;
  // An empty piece skips the sink and returns 0, which equals its size and so does not count as a
  // failure.
  if (bytes > 0 && !(*transfer.sink)(std::string_view(data, bytes), transfer.sinkError)) {
    transfer.sinkFailed = true;
    return 0;  // anything but `bytes` makes libcurl stop with a write error
  }
  return bytes;
}

// Headers count as activity and towards the rate, so a response that is still sending headers does
// not look stalled. Returning any other number would abort the transfer.
std::size_t OnHeader(char*, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  transfer.lastActivity = Clock::now();
  transfer.bytes += size * count;
  return size * count;
}

// "%g" drops trailing zeros, so 30 reads "30" and 0.5 reads "0.5". It also formats the byte rate.
std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// Adding 0.5 before the cast rounds to the nearest millisecond: 0.0156 s gives 16.1, cut to 16.
long Milliseconds(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000 + 0.5) : 0; }

}  // namespace

// The three pointers are set together, so a non-null curl means that both handles exist.
struct HttpFetcher::Handles {
  const Curl* curl = nullptr;
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
};

HttpFetcher::HttpFetcher() : m_handles(std::make_unique<Handles>()) {}

HttpFetcher::~HttpFetcher() {
  if (m_handles->easy) m_handles->curl->curl_easy_cleanup(m_handles->easy);
  if (m_handles->multi) m_handles->curl->curl_multi_cleanup(m_handles->multi);
}

// The sink refuses an overlong body as it streams in, and nothing outlives the run to answer from.
std::string HttpFetcher::Fetch(const std::string& url, const FetchLimits& limits, const Sink& sink,
                               const std::atomic<bool>& cancel, const ExpectedBody&) {
  // The handles are made at the first request, and kept so that connections are reused.
  if (!m_handles->curl) {
    std::string error;
    const Curl* opened = OpenCurl(error);
    if (!opened) return error;
    CURLM* multi = opened->curl_multi_init();
    CURL* easy = opened->curl_easy_init();
    // One of the two may have been made even though the other failed. It is freed here because
    // m_handles is filled in only when both exist, which also lets a later Fetch try again.
    if (!multi || !easy) {
      if (easy) opened->curl_easy_cleanup(easy);
      if (multi) opened->curl_multi_cleanup(multi);
      return "remote: libcurl cannot be initialised";
    }
    *m_handles = {opened, multi, easy};
  }
  const Curl& curl = *m_handles->curl;
  CURL* easy = m_handles->easy;
  CURLM* multi = m_handles->multi;
  const std::string shown = ContentLocation::Redact(url);

  Transfer transfer;
  transfer.sink = &sink;
  char errorText[CURL_ERROR_SIZE] = {};
  // Clears the options of the previous request, among them pointers to its dead stack variables,
  // but keeps open connections.
  curl.curl_easy_reset(easy);
  curl.curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl.curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl.curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Statuses of 400 and above end the transfer as an error, which keeps the error page out of the
  // sink.
  curl.curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
  // threads.
  curl.curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl.curl_easy_setopt(easy, CURLOPT_USERAGENT, "minigame-player");
  curl.curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  curl.curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl.curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl.curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl.curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  if (limits.connectTimeout > 0) curl.curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connectTimeout));

  const Clock::time_point start = Clock::now();
  // The stall clock starts before the connection exists, so time spent connecting counts as
  // silence too.
  transfer.lastActivity = start;
  // A server can dribble a byte now and then and never stall; each window must bring enough.
  Clock::time_point windowStart = start;
  // Holds the byte total at the start of the window; the window's own count is the difference from
  // transfer.bytes.
  std::uint64_t windowBytes = 0;
  const auto window = std::chrono::duration<double>(limits.rateWindow);
  if (curl.curl_multi_add_handle(multi, easy) != CURLM_OK) return "cannot start the download of " + shown;

  // The multi interface lets this loop watch the cancel flag and the time limits at a fine grain;
  // libcurl's own low-speed check only counts whole seconds.
  std::string stopped;
  int running = 1;
  while (true) {
    if (curl.curl_multi_perform(multi, &running) != CURLM_OK) {
      stopped = "download of " + shown + " failed inside libcurl";
      break;
    }
    // Tested before the cancel flag and the limits, so a transfer that has just finished is not
    // reported as cancelled or too slow.
    if (running == 0) break;
    const Clock::time_point now = Clock::now();
    if (cancel.load()) {
      stopped = "download of " + shown + " cancelled";
      break;
    }
    if (limits.stallTimeout > 0 && now - transfer.lastActivity > std::chrono::duration<double>(limits.stallTimeout)) {
      stopped = "no data from " + shown + " for " + Seconds(limits.stallTimeout) + " s; giving up";
      break;
    }
    if (limits.minBytesPerSecond > 0 && limits.rateWindow > 0 && now - windowStart >= window) {
      // With the defaults a window of 20 s must bring 512 * 20 = 10240 bytes; 10239 ends the
      // download.
      if (static_cast<double>(transfer.bytes - windowBytes) < limits.minBytesPerSecond * limits.rateWindow) {
        stopped = "download of " + shown + " slower than " + Seconds(limits.minBytesPerSecond) + " bytes/s for " +
                  Seconds(limits.rateWindow) + " s; giving up";
        break;
      }
      windowStart = now;
      windowBytes = transfer.bytes;
    }
    if (limits.requestTimeout > 0 && now - start > std::chrono::duration<double>(limits.requestTimeout)) {
      stopped = "download of " + shown + " took longer than " + Seconds(limits.requestTimeout) + " s; giving up";
      break;
    }
    // Returns early when a socket is ready, so the poll interval does not slow down a running
    // transfer.
    curl.curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
  }

  CURLcode result = CURLE_OK;
  int queued = 0;
  while (CURLMsg* message = curl.curl_multi_info_read(multi, &queued)) {
    // A transfer stopped by the loop leaves no such message and the result stays CURLE_OK, which
    // is why "stopped" is tested first below.
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
  }
  long status = 0;
  curl.curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  // Also aborts a transfer still under way, so no callback can touch this call's locals
  // afterwards.
  curl.curl_multi_remove_handle(multi, easy);

  if (!stopped.empty()) return stopped;
  // Comes before the libcurl result, which would describe the sink's refusal only as a write
  // error.
  if (transfer.sinkFailed) return transfer.sinkError;
  if (result == CURLE_HTTP_RETURNED_ERROR) return "HTTP " + std::to_string(status) + " from " + shown;
  if (result != CURLE_OK) {
    std::string detail = errorText[0] != '\0' ? std::string(errorText) : CText(curl.curl_easy_strerror(result));
    return "cannot download " + shown + ": " + detail;
  }
  // Catches what is left below 400, such as a redirect status without a target. The sink may
  // already have received a body by then, so the caller must discard it on any error.
  if (status < 200 || status >= 300) return "HTTP " + std::to_string(status) + " from " + shown;
  return {};
}

// Fetch completes its request before returning, so nothing is left under way between calls.
bool HttpFetcher::Busy() const { return false; }

std::uint64_t HttpFetcher::Received() const { return 0; }

}  // namespace engine
