#pragma once
// HttpTransport: requests to a ragwing-server over HTTP or HTTPS (certificates verified).
#include <chrono>
#include <memory>
#include <string>

#include "engine/services/ServicesTransport.h"

namespace engine {

class HttpTransport : public ServicesTransport {
 public:
  /// `origin` is a normalised "http(s)://host[:port]"; `caFile` a PEM bundle to trust, or "" for the system's.
  HttpTransport(std::string origin, std::chrono::milliseconds connectTimeout, std::chrono::milliseconds readTimeout,
                std::string caFile = "");
  ~HttpTransport() override;

  ServicesResponse Exchange(const ServicesRequest& request) override;
  std::string Origin() const override { return origin_; }
  void Cancel() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string origin_;
};

}  // namespace engine
