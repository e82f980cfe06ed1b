#include "game/player/DistanceLabel.h"

#include <cmath>
#include <cstdlib>

namespace game {

std::string DistanceLabel::Text(float metres) {
  // The sign goes in front by hand: between -1 and 0 the whole units alone would lose it.
  const long tenths = std::lround(metres * 10);
  const long size = std::labs(tenths);
  return std::string(tenths < 0 ? "-" : "") + std::to_string(size / 10) + "." + std::to_string(size % 10) + " m";
}

void DistanceLabel::OnStart() {
  if (engine::GameObject* t = target.get()) startX_ = t->transform().Position().x;
}

void DistanceLabel::OnFrame() {
  engine::GameObject* t = target.get();
  engine::TextLabel* l = label.get();
  if (t && l) l->SetText(Text(t->transform().Position().x - startX_));
}

}  // namespace game
