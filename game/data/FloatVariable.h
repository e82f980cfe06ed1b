#pragma once
#include "game/data/ScriptVariable.h"

namespace game {

/// A shared 32-bit float (scores, highscores).
class FloatVariable : public ScriptVariable<float> {
 public:
  using ScriptVariable::ScriptVariable;
};

}  // namespace game
