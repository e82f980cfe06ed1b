/*
 * Keeps the server URL and the per-origin install credentials in one small JSON file. Load checks
 * everything through Parse and starts fresh when the file is bad, while Save writes a temporary
 * file and renames it into place. NormalizeUrl gives each server one spelling, which serves both
 * as the transport's origin and as the key of its credentials. A change is made by loading,
 * altering and saving the whole data, since Save replaces the file.
 */
#include "engine/services/ServicesSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <cctype>
#include <optional>
#include <random>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/services/ServicesError.h"

namespace engine {
namespace {

using nlohmann::json;

ServicesError BadSettings(const std::string& why) { return ServicesError("bad_settings", 0, why); }

// Accepts the same characters that RandomText produces; a change to one alphabet needs the other
// changed too.
bool IsTokenText(const std::string& s, std::size_t min, std::size_t max) {
  if (s.size() < min || s.size() > max) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

std::string RandomText(std::size_t n) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::random_device device;  // the kernel's generator: these are secrets
  std::string out;
  // The alphabet has exactly 64 characters, so masking with 63 picks each equally often: 130 & 63
  // is 2, which gives 'C'.
  for (std::size_t i = 0; i < n; ++i) out += kAlphabet[device() & 63];
  return out;
}

}  // namespace

// Both lengths must stay inside the ranges Parse accepts, 16 to 64 for the id and 32 to 128 for
// the secret, or the saved file would be rejected at the next Load.
InstallCredentials ServicesSettings::NewCredentials() { return InstallCredentials{RandomText(32), RandomText(48)}; }

std::string ServicesSettings::NormalizeUrl(const std::string& url) {
  if (url.empty() || url == "local") return "";
  auto bad = [&] { return ServicesError("bad_url", 0, "Not a services URL (http://host:port or https://host:port): " + url.substr(0, 200)); };
  std::string lower = url;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string scheme;
  if (lower.rfind("http://", 0) == 0) scheme = "http";
  else if (lower.rfind("https://", 0) == 0) scheme = "https";
  else throw bad();
  // The 3 skips "://". Only one slash is taken off the end; a path fails below, since '/' is
  // allowed neither in a host nor in a port.
  std::string rest = lower.substr(scheme.size() + 3);
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.empty() || rest.size() > 253 + 7) throw bad();
  std::string host = rest, port;
  // A bracketed IPv6 host has colons of its own, so the port is looked for only after the closing
  // bracket, and the brackets stay part of the host.
  if (rest.front() == '[') {
    std::size_t close = rest.find(']');
    if (close == std::string::npos) throw bad();
    host = rest.substr(0, close + 1);
    std::string after = rest.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') throw bad();
      port = after.substr(1);
    }
    for (char c : host.substr(1, host.size() - 2))
      if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.')) throw bad();
  } else {
    std::size_t colon = rest.find(':');
    if (colon != std::string::npos) {
      host = rest.substr(0, colon);
      port = rest.substr(colon + 1);
    }
    if (host.empty()) throw bad();
    for (char c : host)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.')) throw bad();
  }
  if (!port.empty()) {
    // At most five digits reach stoi, so it can neither overflow nor meet a sign or a space.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
      throw bad();
    int n = std::stoi(port);
    if (n < 1 || n > 65535) throw bad();
    port = ":" + std::to_string(n);
  }
  return scheme + "://" + host + port;
}

// One defect rejects the whole file; nothing is kept in part. Absent "url" or "installs" keys are
// fine and leave the defaults.
ServicesSettingsData ServicesSettings::Parse(std::string_view text) {
  if (text.size() > kMaxFileBytes) throw BadSettings("the file is larger than 64 KiB");
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw BadSettings("the file is not a JSON object");
  ServicesSettingsData data;
  if (auto url = j.find("url"); url != j.end()) {
    if (!url->is_string()) throw BadSettings("\"url\" is not text");
    data.url = NormalizeUrl(url->get<std::string>());
  }
  if (auto installs = j.find("installs"); installs != j.end()) {
    if (!installs->is_object() || installs->size() > kMaxInstalls) throw BadSettings("\"installs\" is not a small object");
    for (const auto& [origin, value] : installs->items()) {
      // A key must already be in normal form, because the worker looks it up by the transport's
      // exact origin. "local" is let through separately, as NormalizeUrl would turn it into "".
      if (origin != "local" && NormalizeUrl(origin) != origin) throw BadSettings("an install's origin is not a URL");
      if (!value.is_object() || !value.contains("install_id") || !value.contains("secret") ||
          !value["install_id"].is_string() || !value["secret"].is_string())
        throw BadSettings("an install has no install_id and secret");
      InstallCredentials c{value["install_id"].get<std::string>(), value["secret"].get<std::string>()};
      if (!IsTokenText(c.installId, 16, 64) || !IsTokenText(c.secret, 32, 128))
        throw BadSettings("an install's install_id or secret is malformed");
      data.installs[origin] = std::move(c);
    }
  }
  return data;
}

std::string ServicesSettings::Write(const ServicesSettingsData& data) {
  json installs = json::object();
  for (const auto& [origin, c] : data.installs) installs[origin] = {{"install_id", c.installId}, {"secret", c.secret}};
  return json{{"url", data.url}, {"installs", installs}}.dump(2) + "\n";
}

ServicesSettingsData ServicesSettings::Load(const std::filesystem::path& file) {
  std::error_code ec;
  // A missing file is the normal first run: defaults are returned and nothing is written until a
  // Save.
  if (!std::filesystem::exists(file, ec)) return {};
  auto size = std::filesystem::file_size(file, ec);
  std::optional<std::string> text;
  // The size is checked before reading, so an oversized file is not loaded into memory.
  if (!ec && size <= kMaxFileBytes) text = Files::ReadAll(file);
  try {
    if (!text) throw BadSettings(ec ? "the file cannot be read" : "the file is larger than 64 KiB");
    return Parse(*text);
  } catch (const ServicesError& e) {
    // The bad file is moved away instead of left in place, where the next Save would overwrite it.
    // The caller gets empty settings, so the worker makes new credentials.
    auto aside = Files::MoveAside(file);
    Log::Warning("Services settings " + file.string() + " are unreadable (" + e.what() + "); moved to " +
                 aside.string() + " and starting fresh");
    return {};
  }
}

void ServicesSettings::Save(const std::filesystem::path& file, const ServicesSettingsData& data) {
  const std::string text = Write(data);
  // The temporary file is beside the target, so the rename stays on one file system and replaces
  // it in one step; a reader finds the old content or the new, not a half-written file.
  const std::filesystem::path temp = file.string() + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw ServicesError("io", 0, "Cannot write " + temp.string() + ": " + std::strerror(errno));
  // The mode given to open applies only when the file is created, so fchmod also restricts a
  // temporary file left from earlier. A short write counts as failure, and fsync comes before the
  // rename so that the new name does not point at data still unwritten.
  bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
            ::fsync(fd) == 0;
  // close stands first in the expression so that it runs even after a failure; the other way round
  // the descriptor would leak.
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, file, ec);
  // On failure the temporary file is removed and the settings file keeps its earlier content.
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    throw ServicesError("io", 0, "Cannot write " + file.string());
  }
}

}  // namespace engine
