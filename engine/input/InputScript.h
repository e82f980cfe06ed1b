#pragma once
// InputScript: a timeline of axis changes played into Input for reproducible runs and bug
// reports. One change per line, `<game seconds> <axis> <value>`, e.g. `0.5 Jump 1`; `#` starts a
// comment; blank lines are allowed. Times never go back.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One change of an axis.
struct InputScriptEntry {
  double time = 0;  ///< game seconds since start
  std::string axis;
  float value = 0;
  int line = 0;  ///< where it was written
};

class InputScript {
 public:
  /// The largest script file read, bytes.
  static constexpr std::size_t MAX_BYTES = 4u << 20;
  /// The longest line, characters.
  static constexpr std::size_t MAX_LINE = 1024;

  /// Parses the whole text. On a bad line returns nothing and sets `error` to a message that
  /// names the line, e.g. "line 3: unknown axis 'Jmp' (Horizontal, Vertical or Jump)".
  static std::optional<InputScript> Parse(std::string_view text, std::string& error);
  /// Reads and parses a file; errors name the file's problem or the line.
  static std::optional<InputScript> Load(const std::filesystem::path& path, std::string& error);

  const std::vector<InputScriptEntry>& Entries() const { return entries_; }
  /// Sets every axis change due by `gameTime` that has not been played yet; returns how many.
  int Play(double gameTime);
  /// All entries played.
  bool Finished() const { return next_ >= entries_.size(); }

 private:
  std::vector<InputScriptEntry> entries_;
  std::size_t next_ = 0;
};

}  // namespace engine
