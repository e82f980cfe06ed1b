/*
 * Polls an integer each frame and writes its digits once both references are set.
 */
#include "game/scoring/ShowTextOfInteger.h"

#include <string>

namespace game {

void ShowTextOfInteger::OnFrame() {
  if (text && variable) text->SetText(std::to_string(variable->Value()));
}

}  // namespace game
