#pragma once
// ServicesSettings: services.json in the data folder: the chosen server and, per server, the
// install's credentials (a random id and secret made once). Written with mode 0600, atomically.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

struct InstallCredentials {
  std::string installId;
  std::string secret;
};

struct ServicesSettingsData {
  std::string url;  ///< "" for the local service
  /// By origin ("local", "https://host:port"): no server learns the secret another one knows.
  std::map<std::string, InstallCredentials> installs;
};

class ServicesSettings {
 public:
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;
  static constexpr std::size_t kMaxInstalls = 32;

  /// Reads the file's text. Throws ServicesError "bad_settings" with the reason.
  static ServicesSettingsData Parse(std::string_view text);
  static std::string Write(const ServicesSettingsData& data);
  /// The file's settings; none when it is missing. A file that cannot be read is moved aside
  /// (never deleted) with a warning in the log, and the settings start empty.
  static ServicesSettingsData Load(const std::filesystem::path& file);
  /// Writes the settings to a temporary file (mode 0600), flushes it and renames it over `file`.
  static void Save(const std::filesystem::path& file, const ServicesSettingsData& data);
  /// "scheme://host[:port]" in lower case for an http or https URL, "" for "" or "local".
  /// Throws ServicesError "bad_url" for anything else (paths, user names, other schemes).
  static std::string NormalizeUrl(const std::string& url);
  /// Fresh random credentials.
  static InstallCredentials NewCredentials();
};

}  // namespace engine
