#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Time and rate limits of one request. A limit of 0 is off.
struct FetchLimits {
  double connectTimeout = 15;     // seconds to establish the connection
  double stallTimeout = 30;       // seconds without receiving any byte, from the request's start on
  double minBytesPerSecond = 512; // bytes (headers and body) per second, averaged over each window
  double rateWindow = 20;         // seconds: the length of those windows, from the request's start
  double requestTimeout = 600;    // seconds for the whole request
};

/// What the caller knows of a body before it arrives.
struct ExpectedBody {
  /// The sink refuses more bytes than this; a fetcher that takes the body in before the sink sees
  /// it (the web page's) stops reading at the first byte past it and hands the sink only up to there.
  std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max();
  /// The body's SHA-256 (lowercase hex) when the caller knows it, else empty. A fetcher that keeps
  /// bodies across runs (the web page's) may answer from its copy, once it has checked the digest.
  std::string sha256;
};

/// HTTP(S) GET with libcurl, on the calling thread. One fetcher reuses its connections; use it from
/// one thread at a time.
///
/// Where requests can only complete asynchronously (a web page's fetch), `Fetch` starts the
/// request and throws `HttpFetcher::Pending`; once `Busy()` reads false, the same `Fetch` gives
/// the response. The caller runs the work that fetched again then.
class HttpFetcher {
 public:
  struct Pending {};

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
                    const std::atomic<bool>& cancel, const ExpectedBody& expected = {});
  /// Whether a request started by a `Fetch` that threw `Pending` is still under way.
  bool Busy() const;
  /// Bytes of that request's body received so far.
  std::uint64_t Received() const;

 private:
  struct Handles;
  std::unique_ptr<Handles> m_handles;
};

}  // namespace engine
