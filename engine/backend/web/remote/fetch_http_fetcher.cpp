// HttpFetcher on a web page: the browser's fetch, which only completes asynchronously. A Fetch
// starts the request and throws Pending; once the response has come in whole (or failed), the
// same Fetch hands it to the sink.
//
// Bodies whose SHA-256 the caller knows (bundles) are kept in the page's IndexedDB, one copy per
// URL (without its query), so a later visit answers from that copy once its digest checks out.
#include "engine/remote/http_fetcher.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/remote/content_location.h"
#include "engine/remote/sha256.h"

// Requests live in Module.playerFetches by id: {done, error, body (Uint8Array), bytes, kept}.
// A request with a digest first looks for a kept copy (kept: true when the body is that copy).
// More than `maxBytes` stops the transfer; the body then ends one byte past the limit, for the
// sink to refuse.
EM_JS(int, player_fetch_start, (const char* urlText, const char* shownText, const char* digestText,
                                double maxBytes, double connectSeconds, double stallSeconds,
                                double minBytesPerSecond, double rateWindow, double requestSeconds), {
  const url = UTF8ToString(urlText);
  const shown = UTF8ToString(shownText);
  const digest = UTF8ToString(digestText);
  const fetches = Module.playerFetches || (Module.playerFetches = {next: 1, requests: {}});
  const kept = Module.playerKept || (Module.playerKept = (() => {
    let warned = false;
    const warn = (e) => {
      if (!warned) console.warn("player: the page's bundle store is not used: " + (e && e.message ? e.message : String(e)));
      warned = true;
    };
    let opened = null;
    const open = () => opened || (opened = new Promise((resolve) => {
      if (typeof indexedDB === "undefined") return resolve(null);
      try {
        // The upgrade handler creates the object store when the database is new. Each way of
        // failing resolves to null instead of rejecting, so a page without a usable store simply
        // downloads.
        const asked = indexedDB.open("minigame-player", 1);
        asked.onupgradeneeded = () => asked.result.createObjectStore("bundles");
        asked.onsuccess = () => resolve(asked.result);
        asked.onerror = () => { warn(asked.error); resolve(null); };
        asked.onblocked = () => { warn(new Error("another page holds an older store open")); resolve(null); };
      } catch (e) {
        warn(e);
        resolve(null);
      }
    }));
    const run = (mode, act) => open().then((db) => new Promise((resolve) => {
      if (!db) return resolve(null);
      try {
        const transaction = db.transaction("bundles", mode);
        // The result is read when the transaction completes, not when the single request succeeds,
        // so a write counts once it is committed. A key that is not there gives undefined, which
        // becomes null.
        const asked = act(transaction.objectStore("bundles"));
        transaction.oncomplete = () => resolve(asked.result === undefined ? null : asked.result);
        transaction.onabort = () => { warn(transaction.error); resolve(null); };
      } catch (e) {
        warn(e);
        resolve(null);
      }
    }));
    const soon = (promise) => Promise.race([promise, new Promise((resolve) => setTimeout(resolve, 5000, null))]);
    return {
      find: (key, sha256) => soon(run("readonly", (store) => store.get(key)))
          .then((entry) => entry && entry.sha256 === sha256 && entry.body instanceof Uint8Array ? entry.body : null),
      keep: (key, sha256, body) => run("readwrite", (store) => store.put({sha256, body, kept: Date.now()}, key)),
      drop: (key) => run("readwrite", (store) => store.delete(key)),
    };
  })());
  const id = fetches.next++;
  const request = {done: false, error: "", body: null, bytes: 0, kept: false};
  fetches.requests[id] = request;
  const seconds = (s) => String(Math.round(s * 1e6) / 1e6);
  const download = async () => {
    const controller = new AbortController();
    const start = performance.now();
    let last = start;
    let windowStart = start;
    let windowBytes = 0;
    let stopped = "";
    const watch = setInterval(() => {
      const now = performance.now();
      if (stallSeconds > 0 && now - last > stallSeconds * 1000) {
        // The checks run every 50 ms, and a limit of zero or less switches its check off. The
        // reason is kept in `stopped`, because the abort itself reaches the catch block only as a
        // general error.
        stopped = "no data from " + shown + " for " + seconds(stallSeconds) + " s; giving up";
      } else if (requestSeconds > 0 && now - start > requestSeconds * 1000) {
        stopped = "download of " + shown + " took longer than " + seconds(requestSeconds) + " s; giving up";
      } else if (minBytesPerSecond > 0 && rateWindow > 0 && now - windowStart >= rateWindow * 1000) {
        // With 1000 bytes/s over a 10 s window, 10000 new bytes are needed; 9999 stop the
        // download. Otherwise the next window starts from the present time and byte count.
        if (request.bytes - windowBytes < minBytesPerSecond * rateWindow) {
          stopped = "download of " + shown + " slower than " + seconds(minBytesPerSecond) + " bytes/s for " +
                    seconds(rateWindow) + " s; giving up";
        }
        windowStart = now;
        windowBytes = request.bytes;
      }
      if (stopped) controller.abort();
    }, 50);
    try {
      const response = await fetch(url, {signal: controller.signal, redirect: "follow", credentials: "same-origin"});
      // The arrival of the headers counts as activity, so the stall clock starts afresh for the
      // body.
      last = performance.now();
      // fetch resolves for a 404 as well, so the status is thrown by hand and becomes the "HTTP
      // 404 from" message below.
      if (!response.ok) throw {http: response.status};
      const chunks = [];
      const reader = response.body.getReader();
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        last = performance.now();
        // With a limit of 10 and 8 bytes received, a chunk of 5 exceeds the 2 that are left: 3
        // bytes are kept and the count becomes 11. This path sets no error, so the oversized body
        // does reach the sink.
        if (value.length > maxBytes - request.bytes) {
          chunks.push(value.subarray(0, maxBytes - request.bytes + 1));
          request.bytes = maxBytes + 1;
          // The rejection of this cancel is swallowed, since the transfer is being given up anyway
          // and would otherwise show as an unhandled one.
          reader.cancel().catch(() => {});
          controller.abort();
          break;
        }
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
      // `stopped` is looked at first, because a watch that aborted the transfer knows the real
      // reason and the caught error does not.
      if (stopped) request.error = stopped;
      else if (e && e.http) request.error = "HTTP " + e.http + " from " + shown;
      else request.error = "cannot download " + shown + ": " + (e && e.message ? e.message : String(e));
    }
    clearInterval(watch);
  };
  (async () => {
    const copy = digest ? await kept.find(shown, digest) : null;
    if (copy) {
      // A kept copy is entered as if it had just been downloaded, so the size, copy and progress
      // helpers work on it unchanged. Its digest has been compared only with the stored label so
      // far; Fetch hashes the bytes themselves.
      request.body = copy;
      request.bytes = copy.length;
      request.kept = true;
    } else {
      await download();
    }
    request.done = true;
  })();
  return id;
});

EM_JS(int, player_fetch_done, (int id), {
  const request = Module.playerFetches.requests[id];
  return request && request.done ? 1 : 0;
});

// Returned as a double, which holds byte counts beyond the range of a 32-bit int exactly.
EM_JS(double, player_fetch_bytes, (int id), {
  const request = Module.playerFetches.requests[id];
  return request ? request.bytes : 0;
});

EM_JS(int, player_fetch_is_kept_copy, (int id), {
  return Module.playerFetches.requests[id].kept ? 1 : 0;
});

// The error text (malloc'd; empty on success) of a finished request.
EM_JS(char*, player_fetch_error, (int id), {
  const text = Module.playerFetches.requests[id].error;
  const size = lengthBytesUTF8(text) + 1;
  const pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
});

// A request that failed has no body and gives 0.
EM_JS(double, player_fetch_size, (int id), {
  const body = Module.playerFetches.requests[id].body;
  return body ? body.length : 0;
});

EM_JS(void, player_fetch_copy, (int id, double offset, char* into, int size), {
  const body = Module.playerFetches.requests[id].body;
  HEAPU8.set(body.subarray(offset, offset + size), into);
});

// The write goes on after this returns. It holds its own reference to the body, so the request may
// be forgotten straight away.
EM_JS(void, player_fetch_keep, (int id, const char* key, const char* digest), {
  Module.playerKept.keep(UTF8ToString(key), UTF8ToString(digest), Module.playerFetches.requests[id].body);
});

EM_JS(void, player_fetch_drop_kept, (const char* key), {
  const shown = UTF8ToString(key);
  console.warn("player: the copy of " + shown + " kept by the page does not match its SHA-256; fetching it again");
  Module.playerKept.drop(shown);
});

// This must be the last call for an id: player_fetch_done and player_fetch_bytes then answer 0,
// but the other helpers expect the request to exist.
EM_JS(void, player_fetch_forget, (int id), {
  delete Module.playerFetches.requests[id];
});

namespace engine {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

// Hands the finished request's body to `each` piece by piece; stops at the first false.
template <typename Each>
bool ForEachPiece(int request, Each&& each) {
  // A body of 150000 bytes is handed over as 65536, 65536 and 18928 bytes. An empty body makes no
  // call at all and counts as whole.
  const auto size = static_cast<std::uint64_t>(player_fetch_size(request));
  // One buffer is reused for all the pieces, so a view given to `each` is valid only during that
  // call.
  std::vector<char> chunk(kChunk);
  for (std::uint64_t at = 0; at < size;) {
    const int piece = static_cast<int>(std::min<std::uint64_t>(chunk.size(), size - at));
    player_fetch_copy(request, static_cast<double>(at), chunk.data(), piece);
    if (!each(std::string_view(chunk.data(), static_cast<std::size_t>(piece)))) return false;
    at += static_cast<std::uint64_t>(piece);
  }
  return true;
}

}  // namespace

// The fetcher's whole memory between calls: one request at a time, and the URL it was started for.
struct HttpFetcher::Handles {
  int request = 0;  // the request under way or finished and not yet taken; 0: none
  std::string url;
};

HttpFetcher::HttpFetcher() : m_handles(std::make_unique<Handles>()) {}

HttpFetcher::~HttpFetcher() {
  if (m_handles->request != 0) player_fetch_forget(m_handles->request);
}

// Works as a small state machine that the caller drives by calling again with the same URL after
// each Pending. The first call starts a request, calls while it runs throw Pending, and the first
// call after it finishes takes the result. The return value is the error text, with an empty
// string for success.
std::string HttpFetcher::Fetch(const std::string& url, const FetchLimits& limits, const Sink& sink,
                               const std::atomic<bool>& cancel, const ExpectedBody& expected) {
  Handles& handles = *m_handles;
  // The redacted URL serves both as the name in messages and as the key of the kept copy.
  const std::string shown = ContentLocation::Redact(url);
  const auto start = [&](bool mayUseKeptCopy) {
    handles.url = url;
    // An empty digest makes the page skip its search for a kept copy and go to the network.
    handles.request = player_fetch_start(url.c_str(), shown.c_str(), mayUseKeptCopy ? expected.sha256.c_str() : "",
                                         static_cast<double>(expected.maxBytes), limits.connectTimeout,
                                         limits.stallTimeout, limits.minBytesPerSecond, limits.rateWindow,
                                         limits.requestTimeout);
  };
  // Asking for another URL abandons the earlier request, so its body cannot be delivered as the
  // answer to this one.
  if (handles.request != 0 && handles.url != url) {
    player_fetch_forget(handles.request);
    handles.request = 0;
  }
  if (handles.request == 0) {
    start(true);
    throw Pending{};
  }
  if (!player_fetch_done(handles.request)) throw Pending{};

  const int request = handles.request;
  // Cleared before the result is used, so that the next Fetch starts afresh whichever way this one
  // ends, and so that a restart below can store its new id here.
  handles.request = 0;
  // Forgets the finished request on every way out, exceptions included. It holds the id by value,
  // so after a restart it drops the old request and not the new one.
  struct Forget {
    int id;
    ~Forget() { player_fetch_forget(id); }
  } forget{request};
  char* errorText = player_fetch_error(request);
  std::string error(errorText);
  std::free(errorText);
  if (!error.empty()) return error;
  if (cancel.load()) return "download of " + shown + " cancelled";

  const bool keptCopy = player_fetch_is_kept_copy(request) != 0;
  if (keptCopy) {
    // A kept copy is hashed in full before its first byte goes to the sink, because bytes the sink
    // has taken cannot be called back. This costs a second pass over the body.
    Sha256 check;
    ForEachPiece(request, [&](std::string_view piece) {
      check.Update(piece);
      return true;
    });
    if (check.HexDigest() != expected.sha256) {
      player_fetch_drop_kept(shown.c_str());
      // The restart does not look for a kept copy, so a bad one that is still being deleted cannot
      // be picked up again and loop.
      start(false);
      throw Pending{};
    }
  }

  Sha256 digest;
  std::string sinkError;
  const bool whole = ForEachPiece(request, [&](std::string_view piece) {
    // A download is hashed while it is delivered, in a single pass; a kept copy has been checked
    // already.
    if (!keptCopy) digest.Update(piece);
    return sink(piece, sinkError);
  });
  if (!whole) return sinkError;
  // Only a download that the sink took whole and whose digest matches is stored. A copy that came
  // from the store is not written back.
  if (!keptCopy && !expected.sha256.empty() && digest.HexDigest() == expected.sha256) {
    player_fetch_keep(request, shown.c_str(), expected.sha256.c_str());
  }
  return {};
}

// Turns false once the request has finished, even though its result is still waiting: that is the
// moment to call Fetch again.
bool HttpFetcher::Busy() const { return m_handles->request != 0 && !player_fetch_done(m_handles->request); }

// Counts the bytes of the request not yet taken, and returns to 0 as soon as Fetch takes it.
std::uint64_t HttpFetcher::Received() const {
  return m_handles->request != 0 ? static_cast<std::uint64_t>(player_fetch_bytes(m_handles->request)) : 0;
}

}  // namespace engine
