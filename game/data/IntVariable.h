#pragma once
#include <cstdint>

#include "game/data/ScriptVariable.h"

namespace game {

/// A shared 32-bit signed integer (money, total of stars).
class IntVariable : public ScriptVariable<std::int32_t> {
 public:
  using ScriptVariable::ScriptVariable;
  /// Value = Value + value with 32-bit wrap-around; raises onChange once.
  void Add(std::int32_t value) {
    SetValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(Value()) + static_cast<std::uint32_t>(value)));
  }
};

}  // namespace game
