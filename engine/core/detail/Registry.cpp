/*
 * Finds the running engine's registry and hands out the numbers that index its lists.
 */
#include "engine/core/detail/Registry.h"

#include <atomic>

#include "engine/core/detail/EngineInternals.h"

namespace engine::detail {

Registry::Registry() = default;
Registry::~Registry() = default;

Registry& Registry::Current() { return EngineInternals::RegistryOf(Engine::Current()); }

Registry* Registry::Running() { return Engine::Exists() ? &EngineInternals::RegistryOf(Engine::Current()) : nullptr; }

// Numbers are process-wide, so a kind has the same index in every registry; the counter is atomic
// so threads cannot draw the same one.
std::size_t Registry::NextKind() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

}  // namespace engine::detail
