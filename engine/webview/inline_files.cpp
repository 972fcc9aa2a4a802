/*
 * Embeds local files in a text by swapping their file URLs for base64 data URLs. For each listed
 * path the text is searched from start to end; the first whole match reads and encodes the file,
 * and later matches reuse the result. A failed read ends the search for that path and reports it
 * once.
 */
#include "engine/webview/inline_files.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

namespace engine {

namespace {

std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = (group << 8) | (k < left ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    // With `left` bytes in the group, left + 1 digits carry data and the rest is padding. The
    // single byte 0x4D gives group 0x4D0000, digits 19 and 16, then two pads: "TQ==".
    for (std::size_t k = 0; k < 4; ++k) {
      out += k <= left ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
    }
  }
  return out;
}

std::string MediaType(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
  // Lower-cased so that "BOX.PNG" matches too; taking unsigned char keeps negative values away
  // from tolower.
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  if (extension == "png") return "image/png";
  if (extension == "jpg" || extension == "jpeg") return "image/jpeg";
  if (extension == "gif") return "image/gif";
  if (extension == "webp") return "image/webp";
  if (extension == "svg") return "image/svg+xml";
  return "application/octet-stream";
}

std::optional<std::string> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Whether a URL can go on at `c`, so that a match there would be part of a longer name.
bool ContinuesUrl(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("._-~/%+").find(c) != std::string_view::npos;
}

}  // namespace

std::string InlineReadableFiles(const std::string& text, const std::vector<std::string>& files,
                                std::vector<std::string>& unreadable) {
  std::string out = text;
  for (const std::string& file : files) {
    // Relative and empty paths are skipped without being reported as unreadable.
    if (file.empty() || file.front() != '/') continue;
    const std::string url = "file://" + file;
    std::optional<std::string> replacement;
    bool failed = false;
    // No step in the loop header: each way round moves `at` forward itself.
    for (std::size_t at = out.find(url); at != std::string::npos; at = out.find(url, at)) {
      const std::size_t end = at + url.size();
      if (end < out.size() && ContinuesUrl(out[end])) {
        at = end;
        continue;
      }
      // Read only once a whole URL is found, so a file the text never mentions is neither opened
      // nor reported.
      if (!replacement && !failed) {
        if (std::optional<std::string> bytes = Read(file)) {
          replacement = "data:" + MediaType(file) + ";base64," + Base64(*bytes);
        } else {
          failed = true;
          unreadable.push_back(file);
        }
      }
      if (failed) break;
      out.replace(at, url.size(), *replacement);
      // Goes on behind the inserted data, which is not searched again for this file.
      at += replacement->size();
    }
  }
  return out;
}

}  // namespace engine
