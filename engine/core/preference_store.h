#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Persistent key -> value store of strings and 32-bit ints, kept as one JSON object in a file:
/// a JSON string is a string value and an integer an int value ({"GameStatus":"done","falseCount_key":-1}).
///
/// Every call may come from any thread (log handlers read the store off the main thread); calls are
/// serialised by one mutex, so a read can wait for a save in progress.
///
/// Save() writes a temporary file of its own next to the store ("<file>.tmp-XXXXXX"), syncs it,
/// reads it back, renames it over the store and syncs the folder: a crash or a full disk leaves the
/// previous contents intact, and a file that does not read back never replaces them. Players
/// sharing a data folder take an advisory lock on "<file>.lock" (flock) for the whole
/// read-merge-write of a save, so neither loses the other's keys.
///
/// The file may hold at most 16 MiB (a larger one is refused when it loads). A set that would make
/// the store larger than that is refused: the key keeps its value and the error handler hears why.
///
/// Another process (the host) may replace the file while the player runs. ReloadIfChanged(), and
/// Save() before it writes, notice that from the file's identity, size and modification time and
/// merge: a key set or deleted here since the last save keeps this process's value, except that a
/// local delete gives way when the other process wrote a new value for that key; every other key
/// takes the file's value.
///
/// A file that cannot be read or parsed never stops the player: the store goes on without its
/// contents, LoadError() tells why, and the next save first renames it to "<file>.corrupt".
class PreferenceStore {
 public:
  /// A step of Save(), for tests that make one of them fail.
  enum class SaveStep { CreateTemp, WriteTemp, SyncTemp, ReadBack, ReplaceFile, SyncFolder };
  /// Returns true to make the step fail as if the system had reported an I/O error.
  using FaultInjector = std::function<bool(SaveStep)>;
  /// Hears of a refused set; called on the setting thread, outside the store's lock.
  using ErrorHandler = std::function<void(const std::string& message)>;
  /// The most bytes the file may have.
  static constexpr std::int64_t kMaxFileBytes = 16 * 1024 * 1024;

  /// Loads the file when it exists; an empty path keeps the store in memory only.
  explicit PreferenceStore(std::filesystem::path file = {});
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// "" when the key is absent or holds an int.
  std::string GetString(std::string_view key) const;
  /// 0 when the key is absent or holds a string.
  std::int32_t GetInt(std::string_view key) const;
  bool HasKey(std::string_view key) const;

  /// Setting a key replaces its value and its kind, unless the file would grow past its limit.
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, std::int32_t value);
  void DeleteKey(std::string_view key);

  /// Writes the store to its file. Never throws: returns "" on success, else what failed, for the
  /// caller to log. After a failure the changes stay pending for the next save.
  std::string Save();

  /// Re-reads the file when another process replaced or changed it since this store last read or
  /// wrote it, merging as described above. True when new contents were merged; false when the file
  /// is unchanged, the store is in memory only, or the file could not be read (see LoadError()).
  bool ReloadIfChanged();

  /// Why the last read of the file failed; "" when it succeeded or the file did not exist.
  std::string LoadError() const;

  void InjectSaveFault(FaultInjector injector);
  void SetErrorHandler(ErrorHandler handler);
  /// Lowers the most bytes that sets may grow the file to and a save may write (tests use small
  /// limits); a load always accepts kMaxFileBytes.
  void SetFileLimit(std::int64_t bytes);

 private:
  using Value = std::variant<std::string, std::int32_t>;
  using Values = std::map<std::string, Value, std::less<>>;

  struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
  };

  struct WriteResult {
    std::string error;
    bool replaced = false;
    FileStamp stamp;
  };

  /// Reads and parses the file; returns "" or what was wrong.
  static std::string ReadFile(const std::filesystem::path& path, Values& values, FileStamp& stamp);
  /// Reads the rest of `fd`, refusing more than kMaxFileBytes; returns "" or what failed.
  static std::string ReadAll(int fd, const std::filesystem::path& path, std::string& text);
  /// Parses the store's JSON text into `values`; returns "" or what was wrong, naming `name`.
  static std::string Parse(const std::string& text, const std::string& name, Values& values);
  bool MergeFromDiskLocked();
  void MergeLocked(const Values& theirs);
  WriteResult WriteFileLocked(const std::string& text) const;
  bool Fails(SaveStep step) const;
  void MarkChanged(std::string_view key);
  /// Stores `value` unless that makes the file too large; returns the refusal, or "".
  std::string SetLocked(std::string_view key, Value value);
  void Refused(const std::string& message) const;
  static std::int64_t EntryBytes(std::string_view key, const Value& value);
  static std::int64_t EncodedBytes(const Values& values);

  const std::filesystem::path m_path;
  mutable std::mutex m_mutex;
  Values m_values;
  Values m_base;  // the file's contents as last read or written by this store
  std::set<std::string, std::less<>> m_changed;  // keys set or deleted since then
  FileStamp m_stamp;
  bool m_setAsidePending = false;  // the file on disk failed to load; keep it before replacing it
  std::string m_loadError;
  std::int64_t m_encodedBytes = 0;  // what Save() would write for m_values
  std::int64_t m_fileLimit = kMaxFileBytes;
  FaultInjector m_fault;
  ErrorHandler m_onError;
};

}  // namespace engine
