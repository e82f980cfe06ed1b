#pragma once
// LevelFile: reads a level file (assets/levels/NAME.json) into a LevelDef. Every way a file can
// be wrong is refused with the file, the line and the field. The format is described in the
// README's "Level files" section.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/levels/LevelDef.h"

namespace content {

/// A level file that cannot be used. what() is the whole text: "FILE:LINE: FIELD: REASON"
/// (no line for a file that cannot be read, no field for the file as a whole).
class LevelFileError : public std::runtime_error {
 public:
  LevelFileError(std::string file, int line, std::string field, std::string reason);
  const std::string& File() const { return file_; }
  /// 1-based; 0 when the file could not be read at all.
  int Line() const { return line_; }
  /// Path of the field, e.g. "obstacles[2].size"; empty for the file as a whole.
  const std::string& Field() const { return field_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string file_;
  int line_;
  std::string field_;
  std::string reason_;
};

class LevelFile {
 public:
  /// The only format version this game reads.
  static constexpr int FORMAT = 1;
  /// Largest level file read, bytes.
  static constexpr std::size_t MAX_BYTES = 1 << 20;

  /// Reads and checks the level file at `path`; the level is named after the file. Throws
  /// LevelFileError.
  static LevelDef Load(const std::filesystem::path& path);
  /// Checks `text` as the contents of a file called `file` and reads it into a level named
  /// `name`. Throws LevelFileError naming `file`.
  static LevelDef Parse(std::string_view text, const std::string& file, const std::string& name);
  /// The level name a file gives (its name without ".json"), or empty when the file name cannot
  /// name a scene (only letters, digits, '-' and '_', at most 64 of them, and ".json").
  static std::string NameOf(const std::filesystem::path& path);
};

}  // namespace content
