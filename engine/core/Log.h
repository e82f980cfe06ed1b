#pragma once
// The game's log: info, warning and error lines with an optional context object.
// Lines go to stderr, to a file in the data folder and to any installed sink (tests capture them).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

/// One line of the log as it was written.
struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;
  std::string context;  ///< name of the context object, empty when none
};

/// Receives every log line. Called on the thread that logged; implementations lock if needed.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

/// Static log front end. Thread-safe.
class Log {
 public:
  static void Info(std::string_view text, const Object* context = nullptr);
  static void Warning(std::string_view text, const Object* context = nullptr);
  static void Error(std::string_view text, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

  /// Adds a sink; it must stay alive until removed.
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  /// Turns the stderr echo on or off (tests turn it off).
  static void SetStderr(bool on);
  /// Appends every line to this file from now on (empty path: stop writing a file). Returns why
  /// the file cannot be written ("Is a directory", "not a regular file"...), empty when it can;
  /// lines then go to stderr and the sinks only.
  static std::string SetFile(const std::filesystem::path& path);
  /// Debug-only lines (asserting set-up mistakes) are written only when this is on.
  static bool IsDebugBuild();
};

/// Collects every log line while alive. For tests.
class LogCapture : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  void Write(const LogEntry& entry) override;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  /// The texts of all lines (any level), in order.
  std::vector<std::string> Texts() const;
  /// The texts of the lines of one level, in order.
  std::vector<std::string> Texts(LogLevel level) const;
  /// Number of lines with exactly this text at this level.
  int Count(LogLevel level, std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
};

}  // namespace engine
