#pragma once
// SmokeEmiterScript: shows the smoke trail equipped in the smoke shop. Its children are the
// emitters, one per item of the shop and in the same order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/ShopSO.h"

namespace game {

class SmokeEmiterScript : public engine::Component {
 public:
  /// The smoke shop (content-set).
  engine::Ref<ShopSO> smokeShop;
  /// The child emitters in order, filled on start.
  std::vector<engine::Ref<engine::GameObject>> emiters;

  /// Switches every child off, then the one of the equipped item on.
  void OnStart() override;
};

}  // namespace game
