#pragma once
// Files: the data folder and safe file writing.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
 public:
  /// The persistent data folder the app or a test set. Asked before any was set (a programmer
  /// error) it asserts in debug builds and is the current folder in release.
  static const std::filesystem::path& DataFolder();
  /// Sets the data folder (creating it). Called by the app and by tests.
  static void SetDataFolder(const std::filesystem::path& folder);
  /// The platform's data folder of the application named `appName`: $XDG_DATA_HOME/<appName>,
  /// else ~/.local/share/<appName>, else <appName>-data in the current folder.
  static std::filesystem::path DefaultDataFolder(std::string_view appName);

  /// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
  /// `path`, so a crash leaves either the old or the new complete file. Throws on failure.
  static void WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
  /// The whole file, or nothing when it does not exist or cannot be read.
  static std::optional<std::string> ReadAll(const std::filesystem::path& path);
  /// Moves a bad file aside to `<path>.damaged` (numbered `.damaged.1`, `.2`... when taken).
  /// Returns the new path, or empty when the move failed.
  static std::filesystem::path MoveAside(const std::filesystem::path& path);
};

}  // namespace engine
