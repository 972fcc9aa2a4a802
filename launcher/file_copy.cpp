/*
 * Checks relative file names and reads or replaces whole files, reporting failures as text, with
 * an empty string for success.
 */
#include "launcher/file_copy.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace launcher {

bool IsSafeRelativeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return false;
  }
  // Whole path parts are compared, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : std::filesystem::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

std::string WriteFileReplacing(const std::filesystem::path& destination, std::string_view bytes) {
  std::error_code error;
  // A failure here is not checked, because opening the temporary file below then fails and is
  // reported.
  std::filesystem::create_directories(destination.parent_path(), error);
  std::filesystem::path temporary = destination;
  temporary += ".part";
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes are pushed out first, so a late write error such as a full disk shows in the
    // test below.
    out.flush();
    if (!out) {
      std::filesystem::remove(temporary, error);
      return "cannot write " + temporary.string();
    }
  }
  std::filesystem::rename(temporary, destination, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return "cannot replace " + destination.string();
  }
  return "";
}

std::string ReadWholeFile(const std::filesystem::path& source, std::string& bytes) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return "cannot read " + source.string();
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return "cannot read " + source.string();
  return "";
}

}  // namespace launcher
