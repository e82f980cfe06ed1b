/*
 * Sends each log line to stderr, an optional file and the registered sinks, all under one mutex
 * that also guards their settings. Lines from different threads therefore reach every output in
 * the same order. A capture object is itself a sink that registers for its own lifetime and keeps
 * copies of the entries for later queries.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/Object.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogSink*> sinks;
  bool toStderr = true;
  int file = -1;  // appended to with one write a line, so lines of two processes never mix
};

LogState& State() {
  // Built on first use, so logging also works while other statics are being initialised.
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enum.
  return "?";
}

}  // namespace

void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
  // Copies the text and the context's name, so sinks do not depend on the caller's buffer or on
  // the object.
  LogEntry entry{level, std::string(text), context ? context->Name() : std::string()};
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::string line = std::string("[") + LevelName(level) + "] " + entry.text;
  if (!entry.context.empty()) line += " (" + entry.context + ")";
  if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
  if (s.file >= 0) {
    line += '\n';
    // A full disk loses log lines, never the game.
    [[maybe_unused]] ssize_t written = ::write(s.file, line.data(), line.size());
  }
  // Runs with the mutex held, and it is not recursive: a sink must not log or add or remove sinks
  // from its Write.
  for (LogSink* sink : s.sinks) sink->Write(entry);
}

void Log::AddSink(LogSink* sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Removes every occurrence, so a sink added twice is gone after one call; an unknown sink
  // changes nothing.
  s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::SetStderr(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = on;
}

std::string Log::SetFile(const std::filesystem::path& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The old file is closed first, so when the new path is refused no file is written at all.
  if (s.file >= 0) ::close(s.file);
  s.file = -1;
  if (path.empty()) return {};
  struct stat st {};
  // A path that does not exist passes this test and is created by the open below.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
  // Non-blocking, so a named pipe in the log's place cannot hold up the start.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  // Checked again on the descriptor, since the path may have changed between stat and open.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return "not a regular file";
  }
  s.file = fd;
  return {};
}

bool Log::IsDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

LogCapture::LogCapture() { Log::AddSink(this); }
// Unregisters before entries_ is destroyed, so no line can arrive at a dead vector.
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(const LogEntry& entry) { entries_.push_back(entry); }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.text);
  return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.level == level) out.push_back(e.text);
  return out;
}

// Compares whole texts, without level prefix or context: "disk full" does not count "disk full
// again".
int LogCapture::Count(LogLevel level, std::string_view text) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const LogEntry& e) { return e.level == level && e.text == text; }));
}

}  // namespace engine
