/*
 * Brings a bundle into the cache by way of temporary paths. `Install` checks the limits and the
 * disk, then takes the folder or the archive route by what the location turns out to be. Both
 * routes write through `HashingWriter`, which counts and hashes the bytes as they pass, and
 * compare the totals with the catalog in `CheckWhole` before they commit. An archive is hashed as
 * one file and unpacked after that check; a folder is hashed file by file into a listing. Errors
 * leave as exceptions, and guards on the stack remove what was not committed.
 */
#include "engine/remote/bundle_installer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "engine/remote/bundle_unpacker.h"
#include "engine/remote/catalog.h"
#include "engine/remote/content_cache.h"
#include "engine/remote/content_location.h"
#include "engine/remote/local_file_reader.h"
#include "engine/remote/remote_errors.h"
#include "engine/remote/sha256.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

// Removes a temporary file or folder unless it was handed on.
struct TempGuard {
  fs::path path;
  ~TempGuard() {
    std::error_code ignored;
    // An empty path means the result was handed on. The overload with an error code keeps a failed
    // removal from throwing out of the destructor.
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

struct FileCloser {
  int fd = -1;
  ~FileCloser() {
    if (fd >= 0) ::close(fd);
  }
};

// Writes a new file while hashing and counting it; refuses to grow past `limit` bytes, so a
// server cannot fill the disk with more than the catalog announced.
class HashingWriter {
 public:
  HashingWriter(const fs::path& file, std::uint64_t limit, std::uint64_t announced) : m_limit(limit), m_announced(announced) {
    // `O_EXCL` insists on a new file: an existing one, or a link of that name, is an error rather
    // than being overwritten.
    m_file.fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (m_file.fd < 0) throw ContentError("cannot create " + file.string() + ": " + std::strerror(errno));
  }

  bool Append(std::string_view chunk, std::string& error) {
    // `m_bytes` never passes `m_limit`, so the subtraction cannot wrap. With a limit of 100 and 90
    // bytes taken, a chunk of 10 passes and one of 11 is refused whole.
    if (chunk.size() > m_limit - m_bytes) {
      error = "more data than the catalog's size of " + std::to_string(m_announced) + " bytes";
      return false;
    }
    // Hash and count move ahead of the write, so after a failed write they no longer describe the
    // file and the writer must be given up.
    m_hash.Update(chunk);
    m_bytes += chunk.size();
    while (!chunk.empty()) {
      ssize_t written = ::write(m_file.fd, chunk.data(), chunk.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) {
        error = std::string("cannot write to the cache: ") + std::strerror(errno);
        return false;
      }
      chunk.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  std::uint64_t Bytes() const { return m_bytes; }
  std::string Digest() { return m_hash.HexDigest(); }

 private:
  FileCloser m_file;
  Sha256 m_hash;
  std::uint64_t m_bytes = 0;
  std::uint64_t m_limit;
  std::uint64_t m_announced;
};

void CheckWhole(std::uint64_t got, const std::string& gotDigest, const CatalogBundle& bundle, const std::string& source) {
  // The size is compared first, so a short transfer is reported as truncated and not as a hash
  // mismatch.
  if (got != bundle.size) {
    throw ContentError((got < bundle.size ? "truncated: " : "wrong size: ") + std::string("got ") + std::to_string(got) +
                       " of " + std::to_string(bundle.size) + " bytes from " + source);
  }
  if (gotDigest != bundle.sha256) {
    throw ContentError("SHA-256 mismatch for " + source + ": the catalog says " + bundle.sha256 + ", the data has " + gotDigest);
  }
}

// Refuses a bundle that could not fit before a byte of it is written, rather than filling the disk
// that the preference store and the rest of the device need.
void CheckRoom(const CatalogBundle& bundle, const InstallLimits& limits, const fs::path& folder) {
  if (bundle.size > limits.maxBundleBytes) {
    throw ContentError("its size of " + std::to_string(bundle.size) + " bytes is above the limit of " +
                       std::to_string(limits.maxBundleBytes));
  }
  struct statvfs space {};
  if (::statvfs(folder.c_str(), &space) != 0) return;  // unknown: the writes report a full disk themselves
  const std::uint64_t available = static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
  // The first test keeps the subtraction from wrapping. With 100 MiB available and 64 MiB to keep
  // free, a bundle of 36 MiB fits and one a byte larger does not.
  if (available < limits.keepFreeBytes || available - limits.keepFreeBytes < bundle.size) {
    throw ContentError("needs " + std::to_string(bundle.size) + " bytes, but the cache has " + std::to_string(available) +
                       " bytes free and keeps " + std::to_string(limits.keepFreeBytes) + " of them");
  }
}

}  // namespace

fs::path BundleInstaller::Install(const CatalogBundle& bundle, const ContentLocation& from, const FetchLimits& limits,
                                  const Progress& progress, const std::atomic<bool>& cancel) {
  try {
    CheckRoom(bundle, m_limits, m_cache.Root() / "tmp");
    if (from.GetKind() == ContentLocation::Kind::Local) {
      std::error_code error;
      const fs::file_status status = fs::status(from.Path(), error);
      // A status that could not be read also counts as not existing, so it ends here too.
      if (!fs::exists(status)) throw ContentError("not found: " + from.Path().string());
      if (fs::is_directory(status)) return InstallFolder(bundle, from.Path(), progress, cancel);
      if (!fs::is_regular_file(status)) throw ContentError(from.Path().string() + " is neither a file nor a folder");
    }
    return InstallArchive(bundle, from, limits, progress, cancel);
  } catch (const ContentError& e) {
    // The bundle's name is added here, once for both routes, so the functions below throw without
    // it.
    throw ContentError("bundle '" + bundle.name + "': " + e.what());
  } catch (const fs::filesystem_error& e) {
    throw ContentError("bundle '" + bundle.name + "': " + e.what());
  }
}

fs::path BundleInstaller::InstallArchive(const CatalogBundle& bundle, const ContentLocation& from, const FetchLimits& limits,
                                         const Progress& progress, const std::atomic<bool>& cancel) {
  // Declared before the writer and so destroyed after it: the file is closed by the time it is
  // removed.
  TempGuard part{m_cache.TempPath(bundle.name + ".part")};
  HashingWriter writer(part.path, bundle.size, bundle.size);
  const std::string source = from.Display();
  const HttpFetcher::Sink sink = [&](std::string_view chunk, std::string& error) {
    if (!writer.Append(chunk, error)) {
      error += " from " + source;
      return false;
    }
    if (progress) progress(writer.Bytes());
    return true;
  };
  ExpectedBody expected;
  expected.maxBytes = bundle.size;
  expected.sha256 = bundle.sha256;
  std::string error = from.GetKind() == ContentLocation::Kind::Http ? m_fetcher.Fetch(from.Url(), limits, sink, cancel, expected)
                                                                    : LocalFileReader::Read(from.Path(), sink, cancel);
  if (!error.empty()) throw ContentError(error);
  // Has to stay ahead of the unpacking, so that only data with the catalog's hash reaches the
  // archive reader. The writer is still open then, but its writes are unbuffered and the file is
  // already complete for a reader.
  CheckWhole(writer.Bytes(), writer.Digest(), bundle, source);

  TempGuard unpacked{m_cache.TempPath(bundle.name + ".unpack")};
  try {
    BundleUnpacker::Unpack(part.path, unpacked.path, m_limits.unpack, &cancel);
  } catch (const ContentError& e) {
    throw ContentError(source + ": " + e.what());
  }
  fs::path installed = m_cache.Commit(unpacked.path, bundle);
  // Cleared only after the commit: if that throws, the guard still removes the folder.
  unpacked.path.clear();
  return installed;
}

fs::path BundleInstaller::InstallFolder(const CatalogBundle& bundle, const fs::path& source, const Progress& progress,
                                        const std::atomic<bool>& cancel) {
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(source); it != fs::recursive_directory_iterator(); ++it) {
    // Looks at the entry itself; following it would hide a link from the test below.
    const fs::file_status status = it->symlink_status();
    const std::string relative = it->path().lexically_relative(source).generic_string();
    if (fs::is_symlink(status)) throw ContentError("folder " + source.string() + " holds a link, '" + relative + "'; folder bundles hold only files and folders");
    // Folders are not listed, so one without files appears neither in the copy nor in the digest.
    if (fs::is_directory(status)) continue;
    if (!fs::is_regular_file(status)) throw ContentError("folder " + source.string() + " holds '" + relative + "', which is no regular file");
    // `sha256sum` escapes such names, and a line break would split a line of the listing, so the
    // digest would differ from that of the documented command.
    if (relative.find_first_of("\\\n") != std::string::npos) {
      throw ContentError("folder " + source.string() + " holds a file whose name has a backslash or line break");
    }
    files.push_back(relative);
  }
  // Directory iteration has no set order, but the digest depends on it. Strings compare by byte,
  // as `LC_ALL=C sort` does: "B.txt" comes before "a.txt".
  std::sort(files.begin(), files.end());

  TempGuard copy{m_cache.TempPath(bundle.name + ".copy")};
  fs::create_directory(copy.path);
  Sha256 listing;
  std::uint64_t total = 0;
  for (const auto& relative : files) {
    const fs::path target = copy.path / relative;
    fs::create_directories(target.parent_path());
    // Each file may use only what the earlier ones left: with a bundle size of 100 and 70 bytes
    // copied, the next may hold 30. The full size is passed along for the message.
    HashingWriter writer(target, bundle.size - total, bundle.size);
    std::string error = LocalFileReader::Read(source / relative, [&](std::string_view chunk, std::string& why) {
      if (!writer.Append(chunk, why)) {
        why += " in " + source.string();
        return false;
      }
      if (progress) progress(total + writer.Bytes());
      return true;
    }, cancel);
    if (!error.empty()) throw ContentError(error);
    total += writer.Bytes();
    listing.Update(writer.Digest() + "  " + relative + "\n");
  }
  CheckWhole(total, listing.HexDigest(), bundle, source.string());
  fs::path installed = m_cache.Commit(copy.path, bundle);
  copy.path.clear();
  return installed;
}

}  // namespace engine
