#include "engine/remote/local_file_reader.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::size_t kBlock = 64 * 1024;

struct FileCloser {
  int fd = -1;
  ~FileCloser() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string LocalFileReader::Read(const std::filesystem::path& path, const HttpFetcher::Sink& sink,
                                  const std::atomic<bool>& cancel) {
  const std::string shown = path.string();
  // O_NONBLOCK keeps open() from waiting for a writer on a FIFO; the type is checked on the open
  // descriptor, so the file cannot be swapped between the check and the read.
  FileCloser in;
  in.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (in.fd < 0) return "cannot read " + shown + ": " + std::strerror(errno);
  struct stat info {};
  if (::fstat(in.fd, &info) != 0) return "cannot read " + shown + ": " + std::strerror(errno);
  if (!S_ISREG(info.st_mode)) return "cannot read " + shown + ": not a regular file";
  const int flags = ::fcntl(in.fd, F_GETFL);
  if (flags >= 0) ::fcntl(in.fd, F_SETFL, flags & ~O_NONBLOCK);

  std::vector<char> buffer(kBlock);
  std::string error;
  while (true) {
    if (cancel.load()) return "reading " + shown + " cancelled";
    const ssize_t got = ::read(in.fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return "cannot read " + shown + ": " + std::strerror(errno);
    if (got == 0) return {};
    if (!sink(std::string_view(buffer.data(), static_cast<std::size_t>(got)), error)) return error;
  }
}

}  // namespace engine
