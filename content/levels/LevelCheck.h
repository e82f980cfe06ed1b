#pragma once
// LevelCheck: what `ragwing --check-levels` does: reads every level file of a folder in play
// order, as the game reads them, and stops at the first one that cannot be played, naming its
// file, line and field.
#include <filesystem>
#include <ostream>

namespace content {

class LevelCheck {
 public:
  /// Checks the level files of `folder`: one line per good file on `out` ("FILE: ok"), the
  /// first bad file's error on `err`. True when every file is good (and there is at least one).
  /// An order of required stars the menu would show oddly (a first level that needs stars, a level
  /// that needs fewer than the one before) is a warning on `err` and does not fail the check.
  static bool Run(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);
};

}  // namespace content
