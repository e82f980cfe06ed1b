#pragma once
// ServicesError: how a game-services call fails, with the service's stable code.
#include <stdexcept>
#include <string>

namespace engine {

/// A failed call: the server's refusal (`Status()` 400-503 with its code, e.g. "name_taken") or a
/// failure on the way (`Status()` 0: "timeout", "network", "bad_answer", "not_signed_in").
class ServicesError : public std::runtime_error {
 public:
  ServicesError(std::string code, int status, const std::string& message)
      : std::runtime_error(message), code_(std::move(code)), status_(status) {}
  /// Stable code of the failure.
  const std::string& Code() const { return code_; }
  /// HTTP status of the server's answer, or 0 when no answer came.
  int Status() const { return status_; }
  /// "ServicesError (code): message", as logs show a failure.
  std::string FullText() const { return "ServicesError (" + code_ + "): " + what(); }

 private:
  std::string code_;
  int status_;
};

}  // namespace engine
