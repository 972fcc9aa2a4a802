/*
 * Keeps string and integer preferences in memory and writes them to one JSON file that other
 * processes may also write. Gets and sets work on the in-memory map under one mutex; Save() also
 * takes a lock file, merges what is on disk, then writes, checks and renames a temporary file into
 * place. The merge compares the file as last seen, the file now and the keys changed here. Methods
 * whose names end in Locked need the mutex held by the caller; it is not recursive, so they must
 * not call methods that take it.
 */
#include "engine/core/preference_store.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// How long a save waits for another player's save to finish before it gives up.
constexpr auto kLockPatience = std::chrono::seconds(5);
// flock() has no timeout of its own, so Acquire() polls at this interval.
constexpr auto kLockRetry = std::chrono::milliseconds(10);

std::string SystemError(std::string_view what, const std::filesystem::path& path, int error) {
  return "preference store: " + std::string(what) + " '" + path.string() + "': " +
         std::error_code(error, std::generic_category()).message();
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += std::string(suffix);
  return result;
}

// A template because FileStamp is a private type of PreferenceStore that this free function cannot
// name; the members pass it in.
template <typename Stamp>
Stamp StampFromStat(const struct stat& info) {
  Stamp stamp;
  stamp.exists = true;
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.inode = static_cast<std::uint64_t>(info.st_ino);
  stamp.size = static_cast<std::int64_t>(info.st_size);
  stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  return stamp;
}

// Closes a descriptor on every path out of a save or load.
class FileHandle {
 public:
  explicit FileHandle(int fd) : m_fd(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (m_fd >= 0) ::close(m_fd);
  }
  int Get() const { return m_fd; }
  /// Closes now and reports the error that close() gave, if any.
  int Close() {
    const int result = ::close(m_fd);
    // Forgotten even when close() fails, so that the destructor does not close the same number
    // again.
    m_fd = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int m_fd;
};

// The advisory lock that players sharing the folder take around a save. The store file itself
// cannot carry it, as every save replaces that file.
class SaveLock {
 public:
  // The lock file is left in place after use: if it were removed, a waiter and a newcomer could
  // each lock a different file of that name.
  explicit SaveLock(const std::filesystem::path& store)
      : m_fd(::open(WithSuffix(store, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644)) {}
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock() {
    if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
  }
  /// False when another process holds the lock for longer than kLockPatience. Without a lock file
  /// (a read-only folder) there is nobody to wait for and the save itself will fail.
  bool Acquire() const {
    if (m_fd < 0) return true;
    const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
      // Locking that fails for another reason, such as a file system without flock(), does not
      // stop the save; it goes on unlocked.
      if (errno != EWOULDBLOCK && errno != EINTR) return true;
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(kLockRetry);
    }
    return true;
  }

 private:
  int m_fd;
};

// Escapes as Save() does, so the counted size matches what is written; invalid UTF-8 is replaced
// instead of raising an exception.
std::string QuotedJson(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_path(std::move(file)) {
  if (m_path.empty()) return;
  std::lock_guard lock(m_mutex);
  MergeFromDiskLocked();
}

std::string PreferenceStore::GetString(std::string_view key) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_values.find(key);
  if (it == m_values.end()) return {};
  const auto* text = std::get_if<std::string>(&it->second);
  return text != nullptr ? *text : std::string();
}

std::int32_t PreferenceStore::GetInt(std::string_view key) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_values.find(key);
  if (it == m_values.end()) return 0;
  const auto* number = std::get_if<std::int32_t>(&it->second);
  return number != nullptr ? *number : 0;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  std::lock_guard lock(m_mutex);
  return m_values.find(key) != m_values.end();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  std::string refused;
  {
    std::lock_guard lock(m_mutex);
    refused = SetLocked(key, Value(std::string(value)));
  }
  Refused(refused);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  std::string refused;
  {
    std::lock_guard lock(m_mutex);
    refused = SetLocked(key, Value(value));
  }
  Refused(refused);
}

std::string PreferenceStore::SetLocked(std::string_view key, Value value) {
  // A store that saves but cannot load again would be emptied at the next start.
  const auto it = m_values.find(key);
  const std::int64_t before = it == m_values.end() ? 0 : EntryBytes(key, it->second);
  // Swaps the old entry's size for the new one: with 15 bytes counted, changing "a" from 1 to 100
  // gives 15 - 10 + 12 = 17. A result equal to the limit is accepted.
  const std::int64_t after = m_encodedBytes - before + EntryBytes(key, value);
  if (after > m_fileLimit) {
    return "preference store: not set: \"" + std::string(key.substr(0, 100)) + "\" would make the store " +
           std::to_string(after) + " bytes, more than the " + std::to_string(m_fileLimit) + " it can load";
  }
  m_values.insert_or_assign(std::string(key), std::move(value));
  m_encodedBytes = after;
  MarkChanged(key);
  return {};
}

void PreferenceStore::Refused(const std::string& message) const {
  if (message.empty()) return;
  // The handler is copied under the lock and called without it, so it may itself use the store.
  ErrorHandler handler;
  {
    std::lock_guard lock(m_mutex);
    handler = m_onError;
  }
  if (handler) handler(message);
}

std::int64_t PreferenceStore::EntryBytes(std::string_view key, const Value& value) {
  // As Save() writes it: two spaces, the key, ": ", the value, ",\n".
  const auto* text = std::get_if<std::string>(&value);
  const std::size_t valueBytes = text != nullptr ? QuotedJson(*text).size() : std::to_string(std::get<std::int32_t>(value)).size();
  return static_cast<std::int64_t>(QuotedJson(key).size() + valueBytes + 6);
}

// The 6 fixed bytes of an entry include a comma, which Save() leaves out after the last one, and
// its newline, already in the 5: {"a":1} counts 15 and is written as 13.
std::int64_t PreferenceStore::EncodedBytes(const Values& values) {
  std::int64_t total = 5;  // "{\n" and "\n}\n"
  for (const auto& [key, value] : values) total += EntryBytes(key, value);
  return total;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(m_mutex);
  const auto it = m_values.find(key);
  if (it == m_values.end()) return;
  m_encodedBytes -= EntryBytes(key, it->second);
  m_values.erase(it);
  // A marked key that is missing from m_values is how a delete is remembered for the next merge.
  MarkChanged(key);
}

void PreferenceStore::MarkChanged(std::string_view key) {
  if (m_changed.find(key) == m_changed.end()) m_changed.emplace(key);
}

std::string PreferenceStore::LoadError() const {
  std::lock_guard lock(m_mutex);
  return m_loadError;
}

// The injector runs inside Save() with the mutex held, so it must not call back into this store.
void PreferenceStore::InjectSaveFault(FaultInjector injector) {
  std::lock_guard lock(m_mutex);
  m_fault = std::move(injector);
}

void PreferenceStore::SetFileLimit(std::int64_t bytes) {
  std::lock_guard lock(m_mutex);
  // Capped at the load limit, so a larger argument cannot let a save write a file that a load
  // would refuse for its size.
  m_fileLimit = std::min(bytes, kMaxFileBytes);
}

void PreferenceStore::SetErrorHandler(ErrorHandler handler) {
  std::lock_guard lock(m_mutex);
  m_onError = std::move(handler);
}

bool PreferenceStore::Fails(SaveStep step) const { return m_fault && m_fault(step); }

// Reads without the lock file: Save() replaces the store by rename, so this sees either the whole
// old file or the whole new one.
bool PreferenceStore::ReloadIfChanged() {
  if (m_path.empty()) return false;
  std::lock_guard lock(m_mutex);
  return MergeFromDiskLocked();
}

bool PreferenceStore::MergeFromDiskLocked() {
  struct stat info {};
  FileStamp current;
  if (::stat(m_path.c_str(), &info) == 0) {
    current = StampFromStat<FileStamp>(info);
  } else if (errno != ENOENT) {
    // Not knowing is not the same as absent: keep every value and try again next time.
    m_loadError = SystemError("cannot look up", m_path, errno);
    return false;
  }
  // A file that failed to load is remembered by its stamp as well, so it is not parsed again until
  // it changes.
  if (current == m_stamp) return false;

  Values theirs;
  // A file that has vanished is merged as an empty one: keys changed here keep their state and the
  // rest go.
  if (current.exists) {
    if (std::string error = ReadFile(m_path, theirs, current); !error.empty()) {
      m_loadError = std::move(error);
      m_stamp = current;
      m_setAsidePending = true;
      return false;
    }
  }
  MergeLocked(theirs);
  m_stamp = current;
  m_setAsidePending = false;
  m_loadError.clear();
  return true;
}

std::string PreferenceStore::ReadFile(const std::filesystem::path& path, Values& values, FileStamp& stamp) {
  const std::string name = "preference store: '" + path.string() + "'";
  // O_NONBLOCK: a FIFO put in the store's place must not hang the player in open().
  FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Get() < 0) return SystemError("cannot open", path, errno);
  // The stamp comes from the open file, so it always belongs to the bytes that are read.
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return SystemError("cannot read", path, errno);
  // Set before the checks that can refuse the file, so the caller remembers the stamp of a refused
  // file too.
  stamp = StampFromStat<FileStamp>(info);
  if (!S_ISREG(info.st_mode)) return name + " is not a regular file";
  std::string text;
  if (std::string error = ReadAll(file.Get(), path, text); !error.empty()) return error;
  return Parse(text, name, values);
}

std::string PreferenceStore::ReadAll(int fd, const std::filesystem::path& path, std::string& text) {
  char buffer[8192];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return SystemError("cannot read", path, errno);
    if (count == 0) return {};
    text.append(buffer, static_cast<std::size_t>(count));
    if (static_cast<std::int64_t>(text.size()) > kMaxFileBytes) return "preference store: '" + path.string() + "' is too large";
  }
}

std::string PreferenceStore::Parse(const std::string& text, const std::string& name, Values& values) {
  try {
    const auto document = nlohmann::json::parse(text);
    if (!document.is_object()) return name + " does not hold a JSON object";
    for (const auto& [key, value] : document.items()) {
      if (value.is_string()) {
        values.emplace(key, Value(value.get<std::string>()));
        continue;
      }
      constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
      constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
      // The parser gives non-negative integers as unsigned; they are tested first, so that a value
      // beyond int64 is refused before any signed conversion. 2147483647 and -2147483648 pass;
      // 2147483648, 1.0 and true do not, and one such value refuses the whole file.
      const bool fits = value.is_number_unsigned()  ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                        : value.is_number_integer() ? value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax
                                                    : false;
      if (!fits) return name + ": the value of \"" + key + "\" is not a string or a 32-bit integer";
      values.emplace(key, Value(static_cast<std::int32_t>(value.get<std::int64_t>())));
    }
  } catch (const nlohmann::json::exception& e) {
    return name + " is not valid JSON: " + e.what();
  }
  return {};
}

// Starts from the file's values and lays the pending changes over them. A key set here wins and
// stays pending until a save replaces the file.
void PreferenceStore::MergeLocked(const Values& theirs) {
  Values merged = theirs;
  for (auto it = m_changed.begin(); it != m_changed.end();) {
    const auto ours = m_values.find(*it);
    if (ours != m_values.end()) {
      merged.insert_or_assign(*it, ours->second);
      ++it;
      continue;
    }
    const auto their = theirs.find(*it);
    const auto base = m_base.find(*it);
    // Say "a" was 1 when last seen and has been deleted here. If the file still has 1, the delete
    // stands; if it has 2, that value returns and the key is no longer pending. A key absent both
    // then and now also counts as unchanged.
    const bool theirsUnchanged = their == theirs.end() ? base == m_base.end()
                                                       : base != m_base.end() && base->second == their->second;
    if (theirsUnchanged) {
      merged.erase(*it);
      ++it;
    } else {
      // The other process wrote this key after it was deleted here (a new host message): keep it.
      it = m_changed.erase(it);
    }
  }
  m_values = std::move(merged);
  // The base is the file alone, without the local changes, so the next merge can again tell what
  // the other process altered.
  m_base = theirs;
  m_encodedBytes = EncodedBytes(m_values);
}

std::string PreferenceStore::Save() {
  if (m_path.empty()) return {};
  std::lock_guard lock(m_mutex);
  // Must cover both the merge and the rename, or another save could slip in between and be lost.
  // The mutex is already held during the wait, so other calls on this store can block for as long.
  const SaveLock saveLock(m_path);
  if (!saveLock.Acquire()) {
    return "preference store: another player has held the lock on '" + m_path.string() + ".lock' for too long; not saved";
  }
  // Writes from another process since the last read must not be overwritten unseen.
  MergeFromDiskLocked();

  if (m_setAsidePending && m_stamp.exists) {
    const auto aside = WithSuffix(m_path, ".corrupt");
    // Replaces an older .corrupt file, so only the latest is kept. If the file cannot be moved,
    // the save stops rather than overwrite it.
    if (::rename(m_path.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
      return SystemError("cannot set aside the unreadable file", m_path, errno) + " (kept; not saved)";
    }
    m_setAsidePending = false;
  }

  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : m_values) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      document[key] = *text;
    } else {
      document[key] = std::get<std::int32_t>(value);
    }
  }
  const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (static_cast<std::int64_t>(text.size()) > m_fileLimit) {
    return "preference store: the store would be " + std::to_string(text.size()) + " bytes, more than the " +
           std::to_string(m_fileLimit) + " it can load; not saved";
  }

  const WriteResult result = WriteFileLocked(text);
  // Tests replaced, not an empty error: when only the folder sync fails, the new file is already
  // in place, so nothing stays pending although the error is returned.
  if (result.replaced) {
    m_base = m_values;
    m_changed.clear();
    m_stamp = result.stamp;
    m_loadError.clear();
  }
  return result.error;
}

PreferenceStore::WriteResult PreferenceStore::WriteFileLocked(const std::string& text) const {
  WriteResult result;
  // A name of its own, so that two players saving at once never write into one file.
  std::string pattern = WithSuffix(m_path, ".tmp-XXXXXX").string();
  // mkostemp() fills in the XXXXXX in place, so it needs a writable, null-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (Fails(SaveStep::CreateTemp)) {
    result.error = SystemError("cannot create", pattern, EIO);
    return result;
  }
  FileHandle file(::mkostemp(name.data(), O_CLOEXEC));
  if (file.Get() < 0) {
    result.error = SystemError("cannot create", pattern, errno);
    return result;
  }
  const std::filesystem::path temp(name.data());
  const auto failTemp = [&](std::string_view what, int error) {
    ::unlink(temp.c_str());
    result.error = SystemError(what, temp, error);
    return result;
  };
  if (::fchmod(file.Get(), 0644) != 0) return failTemp("cannot write", errno);
  std::size_t written = 0;
  while (written < text.size()) {
    if (Fails(SaveStep::WriteTemp)) return failTemp("cannot write", ENOSPC);
    // write() may take fewer bytes than asked: if 4096 of 10000 go through, the next turn sends
    // the remaining 5904.
    const ssize_t count = ::write(file.Get(), text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return failTemp("cannot write", errno);
    written += static_cast<std::size_t>(count);
  }
  if (Fails(SaveStep::SyncTemp)) return failTemp("cannot sync", EIO);
  // The bytes must be on disk before the rename, or a crash could leave the store's name on an
  // incomplete file.
  if (::fsync(file.Get()) != 0) return failTemp("cannot sync", errno);
  struct stat info {};
  // Taken after the last write; the rename keeps inode, size and modification time. The next
  // lookup thus matches this stamp, and the store does not take its own save for a foreign change.
  if (::fstat(file.Get(), &info) != 0) return failTemp("cannot read back", errno);
  // Only a file that loads again may replace the last good one.
  std::string readBack;
  Values parsed;
  // Writing left the offset at the end, and ReadAll() reads from the current offset, so it goes
  // back to 0 first.
  if (Fails(SaveStep::ReadBack) || ::lseek(file.Get(), 0, SEEK_SET) != 0 ||
      !ReadAll(file.Get(), temp, readBack).empty() || readBack != text ||
      !Parse(readBack, temp.string(), parsed).empty()) {
    ::unlink(temp.c_str());
    result.error = "preference store: '" + temp.string() + "' did not read back as written; the store is unchanged";
    return result;
  }
  // Closed explicitly because some file systems report a failed write only here.
  if (const int error = file.Close(); error != 0) return failTemp("cannot write", error);

  if (Fails(SaveStep::ReplaceFile)) return failTemp("cannot replace the store with", EIO);
  if (::rename(temp.c_str(), m_path.c_str()) != 0) return failTemp("cannot replace the store with", errno);
  result.replaced = true;
  result.stamp = StampFromStat<FileStamp>(info);

  // The rename is only durable once the folder entry is on disk too.
  const std::filesystem::path folder = m_path.has_parent_path() ? m_path.parent_path() : std::filesystem::path(".");
  FileHandle directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  int error = 0;
  if (Fails(SaveStep::SyncFolder)) {
    error = EIO;
  } else if (directory.Get() < 0) {
    error = errno;
  } else if (::fsync(directory.Get()) != 0 && errno != EINVAL) {
    error = errno;  // EINVAL: the file system cannot sync folders, nothing more to do
  }
  if (error != 0) result.error = SystemError("saved, but cannot sync the folder", folder, error);
  return result;
}

}  // namespace engine
