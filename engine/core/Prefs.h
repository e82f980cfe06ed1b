#pragma once
// Prefs: a persistent store of integers by key; a missing key reads as 0.
#include <filesystem>
#include <string>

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

  /// Loads the store from a file (the app and tests call this with the data folder's prefs.json).
  /// A file that cannot be read is moved aside with a warning and the store starts empty.
  static void Open(const std::filesystem::path& file);
  /// The file in use; empty before Open (changes are then kept in memory only).
  static const std::filesystem::path& File();
};

}  // namespace engine
