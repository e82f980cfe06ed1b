#pragma once
// FailureText: how the online parts write a failure into the log in full.
#include <exception>
#include <string>

namespace game {

class FailureText {
 public:
  /// "ServicesError (code): message" for a failure of the game services, else the exception's type
  /// and message ("std::runtime_error: ..."); "unknown failure" for anything that is no exception.
  static std::string Of(std::exception_ptr failure);
  static std::string Of(const std::exception& failure);
};

}  // namespace game
