#pragma once
// Files: the data folder, bounded reading and safe file writing.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// What reading a whole file gave: its bytes, or what kept them from being read.
struct FileRead {
  enum class Problem {
    None,        ///< read: `bytes` holds the file
    Missing,     ///< nothing is there
    NotRegular,  ///< a folder, pipe, device or socket: never read, so a pipe cannot block
    TooLarge,    ///< larger than the reader's limit: never read whole
    Unreadable,  ///< the system refused (permission denied, I/O error...)
  };
  std::optional<std::string> bytes;
  Problem problem = Problem::None;
  /// Empty when read; else the system's reason ("Permission denied") or ours ("not a regular file").
  std::string reason;
};

class Files {
 public:
  /// The largest file ReadAll reads.
  static constexpr std::size_t DEFAULT_MAX_READ = std::size_t{16} << 20;

  /// The persistent data folder the app or a test set. Asked before any was set (a programmer
  /// error) it asserts in debug builds and is the current folder in release.
  static const std::filesystem::path& DataFolder();
  /// Makes `folder` the data folder: creates it, checks that files can be made in it and removes
  /// the temporary files that earlier runs, killed mid-write, left there (our own naming only).
  /// Returns why no file can be written there ("Permission denied", "Not a directory"...), empty
  /// when files can; the same text is kept as DataFolderProblem().
  static std::string SetDataFolder(const std::filesystem::path& folder);
  /// Why the data folder takes no files this run; empty when it does (or none was set).
  static const std::string& DataFolderProblem();
  /// The platform's data folder of the application named `appName`: $XDG_DATA_HOME/<appName>,
  /// else ~/.local/share/<appName>, else <appName>-data in the current folder.
  static std::filesystem::path DefaultDataFolder(std::string_view appName);

  /// Writes `bytes` to a temporary file beside `path` (".<name>.tmp.<pid>.<random>"), flushes it
  /// to disk and renames it over `path`, so a crash leaves either the old or the new complete
  /// file. Throws std::system_error (the system's error code, the path in the text) on failure.
  static void WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
  /// Removes from `folder` the temporary files of WriteAtomic whose writer is no longer running,
  /// and those of the older ".<name>.tmp<digits>" naming. Returns how many it removed.
  static int RemoveStaleTemporaries(const std::filesystem::path& folder);
  /// True when `name` (a file name, no folder) is of WriteAtomic's temporary naming, old or new.
  static bool IsTemporaryName(std::string_view name);

  /// Reads a regular file of at most `maxBytes` whole. Opening never blocks (a named pipe is
  /// refused, not waited on), and no more than `maxBytes` + 1 bytes are ever read. A name that
  /// cannot exist (below a file, too long) is Missing.
  static FileRead Read(const std::filesystem::path& path, std::size_t maxBytes);
  /// The whole file (at most DEFAULT_MAX_READ), or nothing when Read gives none.
  static std::optional<std::string> ReadAll(const std::filesystem::path& path);
  /// Moves a bad file aside to `<path>.damaged` (numbered `.damaged.1`, `.2`... when taken).
  /// Returns the new path, or empty when the move failed (with the system's reason in `why`).
  static std::filesystem::path MoveAside(const std::filesystem::path& path, std::string* why = nullptr);
  /// "16 MiB", "512 KiB", "100 bytes": a limit as people read it.
  static std::string SizeText(std::size_t bytes);
};

}  // namespace engine
