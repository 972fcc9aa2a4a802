/*
 * Turns the written location of a catalog or bundle into a local path or an http(s) URL, and
 * derives the forms used in logs and as a stable name. Resolve expands the placeholder first, then
 * sorts the result by scheme, and only then applies the base, so the bundle root may itself be a
 * URL. Its messages pass the location through Redact, because a URL can carry a password or a
 * token.
 */
#include "engine/remote/content_location.h"

#include <cctype>

#include "engine/remote/remote_errors.h"

namespace engine {

namespace {

constexpr std::string_view kPlaceholder = "{BundleRoot}";

// Lowers only the text, so the prefix must be given in lower case. The cast is needed because
// tolower is undefined for negative values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

std::string ReplacePlaceholder(std::string_view text, std::string_view root) {
  std::string out;
  std::size_t start = 0;
  while (true) {
    // Searches the input, not the output, so a root that contains the placeholder is not expanded
    // again.
    std::size_t at = text.find(kPlaceholder, start);
    if (at == std::string_view::npos) break;
    if (root.empty()) {
      throw ContentError("location '" + ContentLocation::Redact(text) + "' uses {BundleRoot} but no bundle root is set");
    }
    out.append(text.substr(start, at - start));
    out.append(root);
    start = at + kPlaceholder.size();
    // "{BundleRoot}/x" with a root that ends in '/' would otherwise give "root//x".
    if (root.back() == '/' && start < text.size() && text[start] == '/') ++start;
  }
  out.append(text.substr(start));
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Both digits must lie inside the text: "a%20" passes (1 + 2 < 4), "a%2" does not. "%00" is
    // refused too, since a zero byte would end the path early in system calls.
    int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0 || (high == 0 && low == 0)) {
      throw ContentError("file URL path '" + std::string(text) + "' has a bad %-escape");
    }
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

// "file:///a/b", "file://localhost/a/b" -> "/a/b".
std::filesystem::path FileUrlPath(std::string_view url) {
  std::string_view rest = url.substr(7);
  std::size_t slash = rest.find('/');
  std::string_view host = rest.substr(0, slash);
  if (!host.empty() && !StartsWithNoCase(host, "localhost")) {
    throw ContentError("file URL '" + ContentLocation::Redact(url) + "' names a host; only local files can be read");
  }
  if (slash == std::string_view::npos) throw ContentError("file URL '" + ContentLocation::Redact(url) + "' has no path");
  std::string_view path = rest.substr(slash);
  // Cutting comes before decoding, so "/a%3Fb?x" gives "/a?b": an escaped question mark stays part
  // of the name.
  path = path.substr(0, path.find_first_of("?#"));
  return std::filesystem::path(PercentDecode(path));
}

// Everything up to and including the last '/' of the URL's path, without query or fragment.
std::string UrlFolder(const std::string& url) {
  std::string head = url.substr(0, url.find_first_of("?#"));
  std::size_t schemeEnd = head.find("://");
  std::size_t pathStart = head.find('/', schemeEnd == std::string::npos ? 0 : schemeEnd + 3);
  if (pathStart == std::string::npos) return head + "/";
  return head.substr(0, head.rfind('/') + 1);
}

}  // namespace

ContentLocation ContentLocation::Resolve(std::string_view text, std::string_view bundleRoot, const ContentLocation* base) {
  if (text.empty()) throw ContentError("empty location");
  const std::string resolved = ReplacePlaceholder(text, bundleRoot);
  ContentLocation location;
  if (StartsWithNoCase(resolved, "http://") || StartsWithNoCase(resolved, "https://")) {
    location.m_kind = Kind::Http;
    location.m_url = resolved;
    return location;
  }
  if (resolved.find("://") != std::string::npos && !StartsWithNoCase(resolved, "file://")) {
    throw ContentError("location '" + Redact(resolved) + "' has an unsupported scheme (use a path, file://, http:// or https://)");
  }
  // What a server sends must not make the player read this device's files (/etc/passwd,
  // /dev/zero): a remote catalog names remote bundles only.
  const bool relative = !StartsWithNoCase(resolved, "file://") && std::filesystem::path(resolved).is_relative();
  // Absolute http(s) locations have already returned above, so this stops just file URLs and
  // absolute paths. Without a base, as for a catalog named by the host, local files are allowed.
  if (base != nullptr && base->m_kind == Kind::Http && !relative) {
    throw ContentError("location '" + Redact(resolved) + "' is a local file, but the catalog came over HTTP; it may name only http:// or https:// locations or paths relative to its own URL");
  }
  if (StartsWithNoCase(resolved, "file://")) {
    location.m_path = FileUrlPath(resolved).lexically_normal();
    return location;
  }
  std::filesystem::path path(resolved);
  if (path.is_relative() && base != nullptr) {
    if (base->m_kind == Kind::Http) {
      location.m_kind = Kind::Http;
      // The base's query is dropped and the relative text is appended as written.
      location.m_url = UrlFolder(base->m_url) + resolved;
      return location;
    }
    // Without a base, a relative path stays relative to the working directory.
    path = base->m_path.parent_path() / path;
  }
  location.m_path = path.lexically_normal();
  return location;
}

std::string ContentLocation::Redact(std::string_view url) {
  std::string head(url.substr(0, url.find_first_of("?#")));
  std::size_t schemeEnd = head.find("://");
  if (schemeEnd == std::string::npos) return head;
  std::size_t authorityStart = schemeEnd + 3;
  std::size_t authorityEnd = head.find('/', authorityStart);
  if (authorityEnd == std::string::npos) authorityEnd = head.size();
  std::size_t at = head.rfind('@', authorityEnd);
  if (at != std::string::npos && at >= authorityStart) head.erase(authorityStart, at + 1 - authorityStart);
  return head;
}

std::string ContentLocation::Display() const {
  return m_kind == Kind::Http ? Redact(m_url) : m_path.string();
}

std::string ContentLocation::Identity() const {
  if (m_kind == Kind::Http) return Redact(m_url);
  std::error_code ignored;
  // On failure this yields an empty path, and the path as given is used instead.
  std::filesystem::path absolute = std::filesystem::absolute(m_path, ignored);
  return "file:" + (absolute.empty() ? m_path : absolute).lexically_normal().string();
}

}  // namespace engine
