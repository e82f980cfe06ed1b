#pragma once
// ComponentSignature: a number that changes when an object's components change (one added,
// removed or put in another's place), so what was looked up among them can be kept until then.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine::detail {

/// The components' addresses mixed in their order, with their count.
inline std::uintptr_t ComponentSignature(const GameObject& o) {
  std::uintptr_t s = o.Components().size();
  for (const auto& c : o.Components()) s = (s * 1000003u) ^ reinterpret_cast<std::uintptr_t>(c.get());
  return s;
}

}  // namespace engine::detail
