#pragma once
// ServicesTransport: how the game-services client reaches the service (HTTP, or in process).
// Called only on the client's worker thread; may block up to its timeouts.
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Percent-encodes all but the unreserved characters, so no id can change a path or a query.
inline std::string PercentEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                 c == '.' || c == '~';
    if (plain) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

struct ServicesRequest {
  std::string method;  ///< "GET", "POST", "PUT"
  std::string path;    ///< e.g. "/v1/me"
  std::vector<std::pair<std::string, std::string>> query;
  std::string body;    ///< JSON, or ""
  std::string bearer;  ///< access token, or "" for none
};

struct ServicesResponse {
  int status = 0;
  std::string body;
};

class ServicesTransport {
 public:
  virtual ~ServicesTransport() = default;
  /// Prepares the transport (opens a database...). Throws ServicesError when it cannot.
  virtual void Open() {}
  /// Sends a request and returns the answer. Throws ServicesError "timeout" or "network" when no
  /// answer came in time.
  virtual ServicesResponse Exchange(const ServicesRequest& request) = 0;
  /// Where the requests go ("local", "https://host:port"): install credentials are kept per origin.
  virtual std::string Origin() const = 0;
  /// Breaks off a request under way, from any thread (shutdown).
  virtual void Cancel() {}
};

}  // namespace engine
