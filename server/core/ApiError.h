#pragma once
// ApiError: a refusal the services answer with, as an HTTP status and a stable error code.
#include <stdexcept>
#include <string>

namespace server {

/// A failure with the status and stable code the API answers (e.g. 401 "token_expired").
class ApiError : public std::runtime_error {
 public:
  ApiError(int status, std::string code, const std::string& message, int retryAfter = 0)
      : std::runtime_error(message), status_(status), code_(std::move(code)), retryAfter_(retryAfter) {}
  /// 429 "rate_limited", to be retried after `seconds`.
  static ApiError RateLimited(int seconds) {
    return ApiError(429, "rate_limited", "too many requests; retry in " + std::to_string(seconds) + " s", seconds);
  }
  /// HTTP status (400, 401, 403, 404, 409, 413, 429, 503).
  int Status() const { return status_; }
  /// Stable machine-readable code, e.g. "invalid_name".
  const std::string& Code() const { return code_; }
  /// Seconds to wait before retrying (with 429), else 0.
  int RetryAfter() const { return retryAfter_; }

 private:
  int status_;
  std::string code_;
  int retryAfter_;
};

}  // namespace server
