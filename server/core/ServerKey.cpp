/*
 * Creates, reads and checks the signing key, which is stored as hex text and used as raw bytes.
 * Load reads the file and leaves the checking to FromText, which also serves keys that come from
 * elsewhere.
 */
#include "server/core/ServerKey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "server/core/Crypto.h"

namespace server {

void ServerKey::WriteNew(const std::filesystem::path& file) {
  std::string text = Crypto::Hex(Crypto::RandomBytes(32)) + "\n";
  // O_EXCL makes the existence check and the creation one step, so an existing key is never
  // overwritten.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot create " + file.string() + ": " + std::strerror(errno));
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    // Removes the partial file, which would otherwise make the next WriteNew fail as already
    // existing.
    std::filesystem::remove(file);
    throw std::runtime_error("cannot write " + file.string());
  }
}

std::string ServerKey::FromText(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  std::string key;
  // 64 digits give 32 bytes, the least that Service accepts. FromHex also refuses an odd number of
  // digits.
  if (text.size() < 64 || text.size() > 256 || !Crypto::FromHex(text, key))
    throw std::runtime_error("a key is 64 to 256 hex digits (ragwing-server --new-key FILE writes one)");
  return key;
}

std::string ServerKey::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the key file " + file.string());
  // Reads at most 300 bytes, above the 256 digit limit, so a longer run of digits is refused
  // instead of being cut to a valid length.
  std::string text(300, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  try {
    return FromText(text);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

bool ServerKey::IsShared(const std::filesystem::path& file) {
  struct stat st {};
  // A file that cannot be examined counts as not shared.
  return ::stat(file.c_str(), &st) == 0 && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0;
}

}  // namespace server
