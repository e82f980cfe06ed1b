/*
 * Writes the label at start and after each pick-up, so the starting count shows too. Without a
 * label the count still rises.
 */
#include "game/world/CollectedCount.h"

namespace game {

std::string CollectedCount::Text(int count, int total) {
  return "\u2605 " + std::to_string(count) + " / " + std::to_string(total);
}

void CollectedCount::Collected() {
  ++count;
  if (engine::TextLabel* l = label.get()) l->SetText(Text(count, total));
}

void CollectedCount::OnStart() {
  if (engine::TextLabel* l = label.get()) l->SetText(Text(count, total));
}

}  // namespace game
