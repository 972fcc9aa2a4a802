/*
 * Loads a UTF-8 file into memory as an asset; Open runs its checks before any object is made.
 */
#include "engine/content/text_asset.h"

#include <fstream>
#include <iterator>

#include "engine/content/utf8.h"

namespace engine {

namespace {

constexpr std::uintmax_t kMaxTextBytes = 64u << 20;

}  // namespace

std::shared_ptr<TextAsset> TextAsset::Open(std::string path, const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "file not found";
    return nullptr;
  }
  // Checked before reading, so that an oversized file is not pulled into memory. A failing size
  // query returns the largest value and is refused here too.
  if (std::filesystem::file_size(file, ec) > kMaxTextBytes) {
    error = "text asset is larger than 64 MiB";
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that did not open has failbit set without eofbit, and would otherwise go on as an empty
  // text.
  if (!in.good() && !in.eof()) {
    error = "file cannot be read";
    return nullptr;
  }
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  if (!IsValidUtf8(text)) {
    error = "text asset is not UTF-8 text";
    return nullptr;
  }
  return std::make_shared<TextAsset>(std::move(path), std::move(text));
}

TextAsset::TextAsset(std::string path, std::string text) : Asset(std::move(path)), m_text(std::move(text)) {}

}  // namespace engine
