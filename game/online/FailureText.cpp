/*
 * Turns a caught exception into one line of text. The exception_ptr overload rethrows to get at
 * the object, then passes it to the reference overload, which picks the format by dynamic type.
 */
#include "game/online/FailureText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/services/ServicesError.h"

namespace game {
namespace {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, so std::free has to be its deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

std::string FailureText::Of(const std::exception& failure) {
  if (auto* services = dynamic_cast<const engine::ServicesError*>(&failure)) return services->FullText();
  return TypeName(typeid(failure)) + ": " + failure.what();
}

std::string FailureText::Of(std::exception_ptr failure) {
  try {
    // A null pointer skips the rethrow and ends at "unknown failure".
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return Of(e);
  } catch (...) {
  }
  return "unknown failure";
}

}  // namespace game
