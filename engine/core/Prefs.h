#pragma once
// Prefs: a persistent store of integers by key; a missing key reads as 0.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Kept in prefs.json in the data folder; every change is written atomically at once.
class Prefs {
 public:
  /// The value under `key`, or `fallback` (0) when absent.
  static int GetInt(const std::string& key, int fallback = 0);
  static void SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  /// The largest preferences file read.
  static constexpr std::size_t MAX_BYTES = std::size_t{1} << 20;

  /// Loads the store from a file (the app and tests call this with the data folder's prefs.json).
  /// A file that holds no preferences (damaged, too large, not a regular file) is moved aside with
  /// a warning and the store starts empty. A file the system will not let us read is left as it
  /// is, with a warning that says why, and the store starts empty without ever writing over it.
  static void Open(const std::filesystem::path& file);
  /// The preferences in `text`: a JSON object of 32-bit integers. Nothing, with `problem` set,
  /// for any other text.
  static std::optional<std::map<std::string, int>> Parse(std::string_view text, std::string& problem);
  /// The text of a preferences file that holds `values`, as Parse reads it.
  static std::string Write(const std::map<std::string, int>& values);
  /// The file in use; empty before Open (changes are then kept in memory only).
  static const std::filesystem::path& File();
};

}  // namespace engine
