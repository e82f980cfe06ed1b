#pragma once
// LevelFolder: every level file of a folder (assets/levels), in play order, each read by
// LevelFile. A file that cannot be used keeps its place in the order with the reason, so the
// levels after it keep theirs (a level's place is where the save file keeps its result).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelDef.h"

namespace content {

/// One level file of the folder.
struct LevelEntry {
  std::string name;               ///< the level's name (the file's name without ".json")
  std::filesystem::path file;     ///< where it is
  std::optional<LevelDef> level;  ///< the level, when the file is good
  std::string error;              ///< why not, when it is not: "FILE:LINE: FIELD: REASON"
};

class LevelFolder {
 public:
  /// The most level files read from one folder; files past it are left out (and said so).
  static constexpr std::size_t MAX_LEVELS = 256;

  /// The ".json" files of `folder` in play order: by name, with the numbers in names compared by
  /// value ("Level2" before "Level10"). A missing or unreadable folder gives no levels and one
  /// entry-less error in `error`.
  static std::vector<LevelEntry> Read(const std::filesystem::path& folder, std::string* error = nullptr);

  /// The play order of two names: digit runs compare as numbers, everything else byte by byte.
  static bool Before(std::string_view a, std::string_view b);
};

}  // namespace content
