#include "engine/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

}  // namespace

std::filesystem::path Files::DefaultDataFolder(std::string_view appName) {
  const std::string name(appName);
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / name;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / name;
  return std::filesystem::current_path() / (name + "-data");
}

const std::filesystem::path& Files::DataFolder() {
  assert(!Folder().empty() && "the data folder is set by the app (or a test) first");
  if (Folder().empty()) Folder() = std::filesystem::current_path();
  return Folder();
}

void Files::SetDataFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  Folder() = folder;
}

void Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  std::random_device rd;
  // Built by appends: GCC 12 at -O3 misreads `"." + std::string&&` as an overlapping copy (-Wrestrict).
  std::string name = ".";
  name += path.filename().string();
  name += ".tmp";
  name += std::to_string(rd());
  std::filesystem::path tmp = dir / name;
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create", tmp);
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      errno = err;
      Fail("cannot write", tmp);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    errno = err;
    Fail("cannot flush", tmp);
  }
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    Fail("cannot close", tmp);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    errno = err;
    Fail("cannot replace", path);
  }
  // Make the rename itself durable.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

std::filesystem::path Files::MoveAside(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path target = path;
  target += ".damaged";
  for (int i = 1; std::filesystem::exists(target, ec) && i < 10000; ++i) {
    target = path;
    target += ".damaged." + std::to_string(i);
  }
  std::filesystem::rename(path, target, ec);
  return ec ? std::filesystem::path() : target;
}

}  // namespace engine
