#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Where a catalog or bundle is read from: a local file or folder, or an http(s) URL.
class ContentLocation {
 public:
  enum class Kind { Local, Http };

  /// Resolves a location as written in a catalog or given by the host: "{BundleRoot}" is replaced
  /// by `bundleRoot`; "file://" URLs become paths; a relative path or URL is taken relative to the
  /// folder of `base` (the catalog's own location) when given. Throws `ContentError` for an empty
  /// text, an unknown scheme, a file URL naming another host, a placeholder with no root set, or a
  /// local path or file URL when `base` is an http(s) location.
  static ContentLocation Resolve(std::string_view text, std::string_view bundleRoot = {},
                                 const ContentLocation* base = nullptr);

  /// A URL without its query string, fragment and user name or password, for logs and messages.
  static std::string Redact(std::string_view url);

  Kind GetKind() const { return m_kind; }
  /// The local path (Local only).
  const std::filesystem::path& Path() const { return m_path; }
  /// The full URL, query included (Http only). Never log this; log `Display()`.
  const std::string& Url() const { return m_url; }
  /// What logs and error messages show: the path, or the redacted URL.
  std::string Display() const;
  /// Stable name of the location across runs and changing query strings (for the last good catalog).
  std::string Identity() const;

 private:
  Kind m_kind = Kind::Local;
  std::filesystem::path m_path;
  std::string m_url;
};

}  // namespace engine
