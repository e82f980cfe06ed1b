/*
 * Keeps one process-wide data folder, reads whole files within a size limit and replaces files
 * atomically. A write goes to a hidden file beside its target, named with the writer's process id
 * and random digits, and a rename then puts it in place. Setting the data folder tries out such a
 * file there, then uses the ids in leftover names to sweep away those whose writer has gone. Reads
 * hand failures back as a value, while writes throw them.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>

namespace engine {
namespace {

struct DataFolderState {
  std::filesystem::path folder;
  std::string problem;
};

DataFolderState& State() {
  static DataFolderState state;
  return state;
}

[[noreturn]] void Fail(int err, const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(err, std::generic_category(), what + " " + path.string());
}

// False for an empty string, so a name with nothing where its digits belong is not taken for one
// of ours.
bool AllOf(std::string_view s, bool (*pred)(char)) {
  if (s.empty()) return false;
  for (char c : s)
    if (!pred(c)) return false;
  return true;
}
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Hex(char c) { return Digit(c) || (c >= 'a' && c <= 'f'); }

constexpr std::size_t RANDOM_DIGITS = 16;

// The writer's process id of one of our temporary files: ".<file>.tmp.<pid>.<16 hex digits>".
// 0 for the older ".<file>.tmp<digits>", whose writers all belong to earlier runs.
std::optional<long> TemporaryWriter(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return std::nullopt;
  std::string_view rest = name.substr(1);
  // The newer form, read from its end.
  std::size_t dot = rest.rfind('.');
  // Example: ".save.json.tmp.4321.0123456789abcdef" has 16 hex digits after its last dot, leaving
  // "save.json.tmp.4321"; the digits after the next dot give 4321, and "save.json.tmp" ends in
  // ".tmp" with a name before it.
  if (dot != std::string_view::npos && rest.size() - dot - 1 == RANDOM_DIGITS && AllOf(rest.substr(dot + 1), Hex)) {
    std::string_view head = rest.substr(0, dot);
    std::size_t pidDot = head.rfind('.');
    // At most nine digits, so the number fits both long and a 32-bit pid_t.
    if (pidDot != std::string_view::npos && AllOf(head.substr(pidDot + 1), Digit) && head.size() - pidDot - 1 <= 9) {
      std::string_view file = head.substr(0, pidDot);
      if (file.size() > 4 && file.substr(file.size() - 4) == ".tmp")
        return std::strtol(std::string(head.substr(pidDot + 1)).c_str(), nullptr, 10);
    }
  }
  // Reached when the newer form does not match. ".save.tmp123" gives 0, while ".save.tmp" has no
  // digits and is not ours.
  std::size_t tmp = rest.rfind(".tmp");
  if (tmp != std::string_view::npos && tmp > 0 && AllOf(rest.substr(tmp + 4), Digit) && rest.size() - tmp - 4 <= 20)
    return 0;
  return std::nullopt;
}

bool Running(long pid) {
  // kill treats 0 and negative ids as process groups, so they must not reach it. This also makes
  // the 0 of the older naming count as not running.
  if (pid <= 0) return false;
  // Signal 0 delivers nothing and only checks that the process exists. EPERM means it exists but
  // belongs to another user.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
  std::filesystem::path dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  // One generator per thread needs no lock. The process id is the same for all threads, so the
  // random digits are what keep their names apart.
  thread_local std::mt19937_64 random{std::random_device{}()};
  char digits[RANDOM_DIGITS + 1];
  std::uint64_t r = random();
  // Takes four bits per digit, lowest first: a number ending in hex 1f starts the text with "f1".
  for (std::size_t i = 0; i < RANDOM_DIGITS; ++i) digits[i] = "0123456789abcdef"[(r >> (4 * i)) & 0xF];
  digits[RANDOM_DIGITS] = '\0';
  // Built by appends: GCC 12 at -O3 misreads `"." + std::string&&` as an overlapping copy (-Wrestrict).
  std::string name = ".";
  name += path.filename().string();
  name += ".tmp.";
  name += std::to_string(::getpid());
  name += '.';
  name += digits;
  return dir / name;
}

// Closes `fd`, removes `tmp` and throws what failed with the errno it failed with.
[[noreturn]] void Abandon(int fd, const std::filesystem::path& tmp, const std::string& what,
                          const std::filesystem::path& named) {
  // Saved first because close and unlink may overwrite errno.
  int err = errno;
  if (fd >= 0) ::close(fd);
  ::unlink(tmp.c_str());
  Fail(err, what, named);
}

// Why no file can be made in `folder`, or empty: makes one of our temporary files and removes it.
std::string ProbeWritable(const std::filesystem::path& folder) {
  // Carries the temporary naming, so a probe left by a killed run is swept like any other
  // leftover.
  std::filesystem::path probe = TemporaryBeside(folder / "probe");
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

}  // namespace

std::filesystem::path Files::DefaultDataFolder(std::string_view appName) {
  const std::string name(appName);
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / name;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / name;
  return std::filesystem::current_path() / (name + "-data");
}

const std::filesystem::path& Files::DataFolder() {
  auto& s = State();
  assert(!s.folder.empty() && "the data folder is set by the app (or a test) first");
  // Stores the current folder at the first ask, so a later change of working directory does not
  // move the data.
  if (s.folder.empty()) s.folder = std::filesystem::current_path();
  return s.folder;
}

std::string Files::SetDataFolder(const std::filesystem::path& folder) {
  auto& s = State();
  s.folder = folder;
  s.problem.clear();
  std::error_code ec;
  // Tested before creating anything, so a file standing at this path is reported as "Not a
  // directory" and no sweep is tried.
  if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
    s.problem = std::make_error_code(std::errc::not_a_directory).message();
    return s.problem;
  }
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    s.problem = ec.message();
  } else if (!std::filesystem::is_directory(folder, ec)) {
    s.problem = std::make_error_code(std::errc::not_a_directory).message();
  } else {
    s.problem = ProbeWritable(folder);
    // Runs even when the probe failed, and its count is dropped: leftovers do not affect whether
    // the folder is usable.
    RemoveStaleTemporaries(folder);
  }
  return s.problem;
}

const std::string& Files::DataFolderProblem() { return State().problem; }

bool Files::IsTemporaryName(std::string_view name) { return TemporaryWriter(name).has_value(); }

int Files::RemoveStaleTemporaries(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    auto writer = TemporaryWriter(name);
    // Skips foreign names and files whose writer may still be busy, this process included. If a
    // dead writer's id has been reused, the file stays until a later sweep.
    if (!writer || *writer == ::getpid() || Running(*writer)) continue;
    std::error_code typeError;
    // is_regular_file follows links, so links need their own test.
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

// The order matters: all bytes are written, flushed and closed before the rename, so the target
// name never points at a half-written file. Any failure up to and including the rename removes the
// temporary and leaves the old file as it was.
void Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  // In the same folder as the target, because rename cannot cross file systems.
  std::filesystem::path tmp = TemporaryBeside(path);
  // O_EXCL makes an existing file of this name an error instead of writing into it.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) Fail(errno, "cannot create", tmp);
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Abandon(fd, tmp, "cannot write", tmp);
    }
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) Abandon(fd, tmp, "cannot flush", tmp);
  // Passes -1 on failure because the descriptor must not be closed a second time.
  if (::close(fd) != 0) Abandon(-1, tmp, "cannot close", tmp);
  if (::rename(tmp.c_str(), path.c_str()) != 0) Abandon(-1, tmp, "cannot replace", path);
  // Make the rename itself durable.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failing to open the folder is not an error here: the new file is already in place.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

// Checks type and size on the opened descriptor, not on the path, so the answers concern the very
// file that is read. The size only sets the first buffer; the loop reads until end of file, since
// the file may grow or shrink meanwhile.
FileRead Files::Read(const std::filesystem::path& path, std::size_t maxBytes) {
  FileRead out;
  auto refuse = [&out](FileRead::Problem problem, std::string reason) {
    out.problem = problem;
    out.reason = std::move(reason);
    return out;
  };
  // Non-blocking: opening a named pipe must not wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    return refuse(err == ENOENT || err == ENOTDIR || err == ENAMETOOLONG ? FileRead::Problem::Missing
                                                                         : FileRead::Problem::Unreadable,
                  std::strerror(err));
  }
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return refuse(FileRead::Problem::Unreadable, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return refuse(FileRead::Problem::NotRegular, "a folder, not a file");
  if (!S_ISREG(st.st_mode)) return refuse(FileRead::Problem::NotRegular, "not a regular file");
  if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes)
    return refuse(FileRead::Problem::TooLarge, "larger than " + SizeText(maxBytes));
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t have = 0;
  // One byte beyond the limit tells a file that grew since fstat.
  for (;;) {
    // A full buffer does not prove the end. A 100-byte file fills its buffer, which grows to 4196
    // bytes (if the limit allows), and the next read returns 0. A reported size of 0 starts here
    // too, with 4096 bytes.
    if (have == bytes.size()) {
      if (have > maxBytes) return refuse(FileRead::Problem::TooLarge, "larger than " + SizeText(maxBytes));
      bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(have * 2, have + 4096)));
    }
    ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      return refuse(FileRead::Problem::Unreadable, std::strerror(errno));
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > maxBytes) return refuse(FileRead::Problem::TooLarge, "larger than " + SizeText(maxBytes));
  // Cuts off the unused zero bytes of the buffer.
  bytes.resize(have);
  out.bytes = std::move(bytes);
  return out;
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path) {
  // Drops the reason; call Read to tell a missing file from a refused one.
  return Read(path, DEFAULT_MAX_READ).bytes;
}

std::filesystem::path Files::MoveAside(const std::filesystem::path& path, std::string* why) {
  std::error_code ec;
  std::filesystem::path target = path;
  target += ".damaged";
  // Looks at the name itself without following links, so a dangling link also counts as taken.
  // "a.sav" tries "a.sav.damaged", then "a.sav.damaged.1".
  for (int i = 1;
       std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found && i < 10000; ++i) {
    target = path;
    target += ".damaged." + std::to_string(i);
  }
  std::filesystem::rename(path, target, ec);
  if (ec && why) *why = ec.message();
  return ec ? std::filesystem::path() : target;
}

// Uses a unit only when it divides evenly: 16777216 is "16 MiB", 1572864 is "1536 KiB" and 1536
// stays "1536 bytes".
std::string Files::SizeText(std::size_t bytes) {
  if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace engine
