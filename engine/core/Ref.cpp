/*
 * Turns a missing reference into an exception with a readable type name, or into a logged warning.
 */
#include "engine/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

// "engine::Camera" rather than "N6engine6CameraE".
std::string Readable(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so free must release it. If it fails, the
  // mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

void ThrowMissingReference(const std::type_info& type, bool wasSet) {
  throw MissingReference("Missing reference: a Ref<" + Readable(type) + "> " +
                         (wasSet ? "whose target was destroyed" : "that was never set") + " was used");
}

void WarnMissing(std::string_view warning, const Object* context) { Log::Warning(warning, context); }

}  // namespace engine::detail
