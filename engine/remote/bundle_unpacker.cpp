/*
 * Unpacks a zip archive into a new folder, refusing entries that would land outside it or exceed
 * the limits. `Unpack` reads the archive in one pass, writing files and folders at once and only
 * noting links. Hard links are then made as copies, symbolic links after them, and at the end the
 * symbolic links are resolved on disk to see where they lead. Entry names go through
 * `CheckEntryName`, and unpacked bytes are charged to one `UnpackBudget`. A refused entry ends the
 * work with a `ContentError`; what was written by then stays for the caller to remove.
 */
#include "engine/remote/bundle_unpacker.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <locale.h>
#include <unistd.h>

#include "engine/core/c_text.h"
#include "engine/core/shared_library.h"
#include "engine/remote/remote_errors.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// libarchive is opened at the first unpacking: a player whose bundles are folders never loads it.
#define PLAYER_ARCHIVE_FUNCTIONS(X)                                                                    \
  X(archive_read_new) X(archive_read_free) X(archive_read_support_format_zip) X(archive_read_open_filename) \
  X(archive_read_next_header) X(archive_read_data) X(archive_error_string) X(archive_entry_pathname)   \
  X(archive_entry_pathname_utf8) X(archive_entry_hardlink) X(archive_entry_hardlink_utf8)              \
  X(archive_entry_symlink) X(archive_entry_symlink_utf8) X(archive_entry_filetype)

// The same list makes these fields and drives the loading in `Lib`, so a further libarchive
// function has to be added there before it can be called.
struct Archive {
  PLAYER_ARCHIVE_FUNCTIONS(PLAYER_FUNCTION_FIELD)
};

/// libarchive, opened once; throws `ContentError` when it cannot be.
const Archive& Lib() {
  std::string why;
  const Archive* archive = LoadOnce<Archive>(
      [](Archive& functions, std::string& error) {
        return PLAYER_LOAD_LIBRARY("libarchive.so.13", PLAYER_ARCHIVE_FUNCTIONS);
      },
      why);
  if (!archive) throw ContentError(why);
  return *archive;
}

struct ArchiveCloser {
  void operator()(archive* reader) const { Lib().archive_read_free(reader); }
};

// libarchive converts entry names into the thread's locale, and the default "C" locale cannot hold
// a non-ASCII name, so unpacking runs under a UTF-8 locale for this thread only.
class Utf8ThreadLocale {
 public:
  Utf8ThreadLocale() {
    // Systems differ in the names they know, so the first that can be opened is used. If none can,
    // the thread keeps its own locale and unpacking goes on.
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      m_locale = ::newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
      if (m_locale != static_cast<locale_t>(nullptr)) break;
    }
    // The former locale is kept because the destructor must put it back before freeing this one: a
    // locale still in use must not be freed.
    if (m_locale != static_cast<locale_t>(nullptr)) m_previous = ::uselocale(m_locale);
  }
  Utf8ThreadLocale(const Utf8ThreadLocale&) = delete;
  Utf8ThreadLocale& operator=(const Utf8ThreadLocale&) = delete;
  ~Utf8ThreadLocale() {
    if (m_locale == static_cast<locale_t>(nullptr)) return;
    ::uselocale(m_previous);
    ::freelocale(m_locale);
  }

 private:
  locale_t m_locale = static_cast<locale_t>(nullptr);
  locale_t m_previous = static_cast<locale_t>(nullptr);
};

struct FileCloser {
  int fd;
  // Closes without a test, so it may only be made from a descriptor that was opened successfully.
  ~FileCloser() { ::close(fd); }
};

[[noreturn]] void Reject(std::string_view entry, const std::string& why) {
  throw ContentError("archive entry '" + std::string(entry) + "' " + why);
}

// A component of a path already unpacked must not be a link, or writing below it could land
// elsewhere. Links are made last, so only link entries can meet one.
void CheckNoLinkOnPath(const fs::path& root, const fs::path& relative, std::string_view entry) {
  fs::path walked = root;
  for (const auto& part : relative) {
    walked /= part;
    std::error_code error;
    fs::file_status status = fs::symlink_status(walked, error);
    // Below a missing component nothing can exist, so the walk can stop; the caller then makes the
    // rest as real folders.
    if (error || !fs::exists(status)) return;
    if (fs::is_symlink(status)) Reject(entry, "lies behind a link");
  }
}

bool IsTextFile(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // The dot has to be in the last component: in "a.json/data" a slash follows it, so that file has
  // no extension.
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return false;
  std::string extension(path.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == "json" || extension == "txt";
}

// Counts what comes out of the archive against its limits.
class UnpackBudget {
 public:
  UnpackBudget(const UnpackLimits& limits, std::uint64_t archiveBytes, const std::atomic<bool>* cancel)
      : m_limits(limits), m_total(limits.TotalFor(archiveBytes)), m_cancel(cancel) {}

  void CountEntry(std::string_view entry) {
    CheckCancel();
    // Counts first and tests afterwards: with a limit of 3 the third entry passes and the fourth
    // is refused. Folders and links count as well as files.
    if (++m_entries > m_limits.maxEntries) {
      Reject(entry, "is one entry more than the " + std::to_string(m_limits.maxEntries) + " a bundle may hold");
    }
  }

  /// Before `bytes` more of `entry` (which has `fileBytes` so far) are written.
  void CountBytes(std::string_view entry, std::uint64_t fileBytes, std::uint64_t bytes, bool isText) {
    CheckCancel();
    // For a text file `fileBytes` has passed this same test before, so the subtraction does not
    // wrap. With a limit of 100 and 90 bytes written, 10 more pass and 11 are refused.
    if (isText && bytes > m_limits.maxTextFileBytes - fileBytes) {
      Reject(entry, "unpacks to more than " + std::to_string(m_limits.maxTextFileBytes) + " bytes, the most a scene or text file may have");
    }
    // `m_bytes` grows only after this test and so stays at or below `m_total`, which keeps this
    // subtraction from wrapping too.
    if (bytes > m_total - m_bytes) {
      Reject(entry, "takes the bundle past " + std::to_string(m_total) + " unpacked bytes (" + std::to_string(m_limits.ratio) +
                        " times the archive's size, at most " + std::to_string(m_limits.maxBytes) + ")");
    }
    m_bytes += bytes;
  }

 private:
  void CheckCancel() const {
    if (m_cancel != nullptr && m_cancel->load()) throw ContentError("unpacking cancelled");
  }

  // Held by reference: the limits must outlive the budget.
  const UnpackLimits& m_limits;
  const std::uint64_t m_total;
  const std::atomic<bool>* m_cancel;
  std::uint64_t m_entries = 0;
  std::uint64_t m_bytes = 0;
};

void WriteFile(archive* reader, const fs::path& target, std::string_view entry, UnpackBudget& budget, bool isText) {
  // `O_EXCL` makes a second entry with the same path fail with `EEXIST` instead of overwriting the
  // first.
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) Reject(entry, "clashes with another entry");
    Reject(entry, std::string("cannot be written: ") + std::strerror(errno));
  }
  FileCloser closer{fd};
  char buffer[64 * 1024];
  std::uint64_t fileBytes = 0;
  while (true) {
    // Zero bytes change no total; the call is here for its cancel check before each read.
    budget.CountBytes(entry, fileBytes, 0, isText);
    la_ssize_t got = Lib().archive_read_data(reader, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) Reject(entry, "cannot be read: " + CText(Lib().archive_error_string(reader)));
    // Charges the bytes that really came out, not a size stated in the archive, and does so before
    // the write, so a block past a limit never reaches the disk.
    budget.CountBytes(entry, fileBytes, static_cast<std::uint64_t>(got), isText);
    fileBytes += static_cast<std::uint64_t>(got);
    const char* at = buffer;
    auto left = static_cast<std::size_t>(got);
    while (left > 0) {
      ssize_t written = ::write(fd, at, left);
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) Reject(entry, std::string("cannot be written: ") + std::strerror(errno));
      at += written;
      left -= static_cast<std::size_t>(written);
    }
  }
}

void MakeFolders(const fs::path& folder, std::string_view entry) {
  std::error_code error;
  fs::create_directories(folder, error);
  // A folder that already exists is fine, since several entries may share it. A file in its place
  // is not, and `symlink_status` keeps a link to a folder from passing for one.
  if (error || !fs::is_directory(fs::symlink_status(folder))) Reject(entry, "clashes with another entry");
}

struct Link {
  std::string entry;
  std::string path;    // checked, relative
  std::string target;  // as stored
};

}  // namespace

// Rebuilds the name from its parts: "./a//b/" becomes "a/b", while "a/../b" is refused rather than
// resolved. Names such as "./" give an empty result, which callers have to handle.
std::string BundleUnpacker::CheckEntryName(std::string_view name) {
  if (name.empty()) Reject(name, "has no name");
  if (name.front() == '/') Reject(name, "has an absolute path");
  if (name.find('\\') != std::string_view::npos) Reject(name, "has a backslash in its name");
  std::string normal;
  std::size_t start = 0;
  bool first = true;
  // After the last part `start` is one past the size, which ends the loop. A trailing slash only
  // adds an empty part, and that is skipped.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") Reject(name, "leaves the bundle folder ('..')");
    // Skipped parts leave `first` set, so "./C:/x" is refused like "C:/x", while "a/C:/x" is let
    // through.
    if (first && part.size() == 2 && part[1] == ':') Reject(name, "has a drive letter");
    first = false;
    if (!normal.empty()) normal.push_back('/');
    normal.append(part);
  }
  return normal;
}

std::uint64_t UnpackLimits::TotalFor(std::uint64_t archiveBytes) const {
  // Divides instead of multiplying, as the product could overflow before it was compared. With a
  // ratio of 100 and `maxBytes` of 1000, an archive of 9 bytes may unpack to 900 and one of 11 to
  // 1000.
  if (ratio != 0 && archiveBytes > maxBytes / ratio) return maxBytes;
  return archiveBytes * ratio;
}

void BundleUnpacker::Unpack(const fs::path& archivePath, const fs::path& destination, const UnpackLimits& limits,
                            const std::atomic<bool>* cancel) {
  // Declared before the reader, so the locale is still in force when the reader is freed.
  Utf8ThreadLocale utf8;
  std::unique_ptr<archive, ArchiveCloser> reader(Lib().archive_read_new());
  if (!reader) throw ContentError("cannot start libarchive");
  Lib().archive_read_support_format_zip(reader.get());
  if (Lib().archive_read_open_filename(reader.get(), archivePath.c_str(), 64 * 1024) != ARCHIVE_OK) {
    throw ContentError("not a readable zip archive: " + CText(Lib().archive_error_string(reader.get())));
  }
  std::error_code sizeError;
  const std::uint64_t archiveBytes = fs::file_size(archivePath, sizeError);
  // An unreadable size counts as 0 and makes the total 0 as well, so no byte can be unpacked.
  UnpackBudget budget(limits, sizeError ? 0 : archiveBytes, cancel);
  if (!fs::create_directory(destination)) throw ContentError("unpack folder already exists: " + destination.string());

  std::vector<std::pair<std::string, std::string>> hardLinks;  // (path, target), both checked
  std::vector<Link> links;
  while (true) {
    archive_entry* entry = nullptr;
    int status = Lib().archive_read_next_header(reader.get(), &entry);
    if (status == ARCHIVE_EOF) break;
    // libarchive's codes fall as problems get worse. A mere warning still leaves a usable entry;
    // anything below it ends the unpacking.
    if (status < ARCHIVE_WARN) throw ContentError("not a readable zip archive: " + CText(Lib().archive_error_string(reader.get())));
    const char* rawName = Lib().archive_entry_pathname_utf8(entry);
    if (rawName == nullptr) rawName = Lib().archive_entry_pathname(entry);
    if (rawName == nullptr) throw ContentError("archive entry with an unreadable name");
    const std::string name = rawName;
    const std::string path = CheckEntryName(name);
    budget.CountEntry(name);

    // Hard links are recognised by having a target, not by file type, so this comes before the
    // switch.
    const char* hardTarget = Lib().archive_entry_hardlink_utf8(entry);
    if (hardTarget == nullptr) hardTarget = Lib().archive_entry_hardlink(entry);
    if (hardTarget != nullptr) {
      if (path.empty()) Reject(name, "is a link without a name");
      // A hard link's target counts from the bundle's root, so it has to obey the same rules as an
      // entry name.
      hardLinks.emplace_back(path, CheckEntryName(hardTarget));
      continue;
    }
    switch (Lib().archive_entry_filetype(entry)) {
      case AE_IFDIR:
        // An empty path is the bundle folder itself, which exists already.
        if (!path.empty()) MakeFolders(destination / path, name);
        break;
      case AE_IFREG: {
        if (path.empty()) Reject(name, "is a file without a name");
        const fs::path target = destination / path;
        // An archive need not hold entries for its folders, so the parents are made from the
        // file's own path.
        MakeFolders(target.parent_path(), name);
        WriteFile(reader.get(), target, name, budget, IsTextFile(path));
        break;
      }
      case AE_IFLNK: {
        const char* target = Lib().archive_entry_symlink_utf8(entry);
        if (target == nullptr) target = Lib().archive_entry_symlink(entry);
        if (path.empty() || target == nullptr || *target == '\0') Reject(name, "is a link without a name or target");
        links.push_back({name, path, target});
        break;
      }
      default:
        Reject(name, "is neither a file, a folder nor a link");
    }
  }

  // Copies stand in for hard links (not every file system has them); they are made before any
  // symbolic link exists, so the copied file is one of the archive's own.
  for (const auto& [path, target] : hardLinks) {
    // The target must exist by now, so a link may name the copy made for an earlier hard link, but
    // not one that comes later.
    const fs::path from = destination / target;
    if (!fs::is_regular_file(fs::symlink_status(from))) Reject(path, "links to '" + target + "', which is no file of the archive");
    std::error_code error;
    // A copy takes up space like any other file and is charged in full: ten links to a file of 1
    // MiB cost 10 MiB.
    budget.CountBytes(path, 0, fs::file_size(from, error), IsTextFile(path));
    MakeFolders((destination / path).parent_path(), path);
    if (!fs::copy_file(from, destination / path, error)) Reject(path, "cannot be written: " + error.message());
  }

  for (const auto& link : links) {
    const fs::path target(link.target);
    if (target.is_absolute() || link.target.find('\\') != std::string::npos) Reject(link.entry, "is a link to an absolute path");
    // Judged by text alone, from the link's own folder: for "a/b" the target "../c" gives "c" and
    // stays inside, while "../../c" gives "../c" and is refused.
    const fs::path within = (fs::path(link.path).parent_path() / target).lexically_normal();
    if (within.empty() || *within.begin() == "..") Reject(link.entry, "is a link that leads outside the bundle");
    const fs::path where = destination / link.path;
    // Has to run before `MakeFolders`, which could otherwise create folders through a link made
    // earlier in this loop.
    CheckNoLinkOnPath(destination, fs::path(link.path).parent_path(), link.entry);
    MakeFolders(where.parent_path(), link.entry);
    std::error_code error;
    fs::create_symlink(target, where, error);
    if (error) Reject(link.entry, error == std::errc::file_exists ? "clashes with another entry" : "cannot be made: " + error.message());
  }
  // The text of one link can be harmless on its own and still escape through another
  // ("a" -> ".", "b" -> "a/.."), so the links that now exist are resolved for real.
  if (!links.empty()) {
    // The root is resolved as well, since a link on the way to the destination would otherwise
    // make the paths differ from the start.
    const fs::path root = fs::canonical(destination);
    for (const auto& link : links) {
      std::error_code error;
      // Fails for a missing target and for links that run in a circle, so both are refused. This
      // needs its own loop, as a link may lead to one made after it.
      const fs::path resolved = fs::canonical(destination / link.path, error);
      if (error) Reject(link.entry, "is a link to nothing inside the bundle");
      // Compares whole components, so "/x/ab" does not count as lying in "/x/a". A link to the
      // root itself is allowed.
      auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
      (void)unused;
      if (rootEnd != root.end()) Reject(link.entry, "is a link that leads outside the bundle");
    }
  }
}

}  // namespace engine
