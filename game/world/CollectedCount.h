#pragma once
// CollectedCount: how many of a level's pick-ups the run has collected, shown as "★ 2 / 7".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace game {

class CollectedCount : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> label;  ///< where the count is shown (content-set)
  int total = 0;                         ///< how many there are (content-set)
  int count = 0;                         ///< how many were collected

  /// The text for `count` of `total`.
  static std::string Text(int count, int total);
  /// One more collected (wired to each pick-up's OnCollected).
  void Collected();

  void OnStart() override;
};

}  // namespace game
