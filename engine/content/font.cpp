/*
 * Recognises a font by its first four bytes and returns a `Font` that keeps the file's location
 * and format name, not its data.
 */
#include "engine/content/font.h"

#include <fstream>

namespace engine {

std::shared_ptr<Font> Font::Open(std::string path, const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "file not found";
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  char tag[4] = {};
  in.read(tag, 4);
  // Uses only the bytes really read, so a shorter file cannot match through the zeros in `tag`.
  const std::string signature(tag, static_cast<std::size_t>(in.gcount()));
  std::string format;
  // The explicit length is needed because the literal starts with a zero byte, where a C string
  // would end.
  if (signature == std::string("\0\1\0\0", 4) || signature == "true") {
    format = "TrueType";
  } else if (signature == "OTTO") {
    format = "OpenType";
  } else if (signature == "ttcf") {
    format = "font collection";
  } else {
    error = "not a TrueType or OpenType font";
    return nullptr;
  }
  return std::make_shared<Font>(std::move(path), file, std::move(format));
}

Font::Font(std::string path, std::filesystem::path file, std::string format)
    : Asset(std::move(path)), m_file(std::move(file)), m_format(std::move(format)) {}

}  // namespace engine
