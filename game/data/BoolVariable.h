#pragma once
#include "game/data/ScriptVariable.h"

namespace game {

/// A shared true/false value (is-dead, is-flying).
class BoolVariable : public ScriptVariable<bool> {
 public:
  using ScriptVariable::ScriptVariable;
};

}  // namespace game
