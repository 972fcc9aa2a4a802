#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Time limits of one request, in seconds.
struct FetchLimits {
  double connectTimeout = 15;  // to establish the connection
  double stallTimeout = 30;    // without receiving any byte, from the request's start on
  double requestTimeout = 0;   // for the whole request; 0: no limit
};

/// HTTP(S) GET with libcurl, on the calling thread. One fetcher reuses its connections; use it from
/// one thread at a time.
class HttpFetcher {
 public:
  /// Receives the body piece by piece; returns false and sets `error` to abort the request.
  using Sink = std::function<bool(std::string_view chunk, std::string& error)>;

  HttpFetcher();
  HttpFetcher(const HttpFetcher&) = delete;
  HttpFetcher& operator=(const HttpFetcher&) = delete;
  ~HttpFetcher();

  /// GETs `url` (http or https; up to 5 redirects, which must stay http or https). Returns an empty
  /// string on success, else what failed, naming the URL without its query. Gives up soon after
  /// `cancel` turns true.
  std::string Fetch(const std::string& url, const FetchLimits& limits, const Sink& sink,
                    const std::atomic<bool>& cancel);

 private:
  struct Handles;
  std::unique_ptr<Handles> m_handles;
};

}  // namespace engine
