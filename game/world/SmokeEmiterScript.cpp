#include "game/world/SmokeEmiterScript.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void SmokeEmiterScript::OnStart() {
  engine::Transform& t = transform();
  emiters.clear();
  emiters.reserve(t.ChildCount());
  for (std::size_t i = 0; i < t.ChildCount(); ++i) {
    engine::GameObject& child = t.Child(i).gameObject();
    emiters.emplace_back(child);
    child.SetActive(false);
  }
  if (!smokeShop) {
    engine::Log::Warning("smokeShop not assigned", this);
    return;
  }
  const int item = smokeShop->equippedItem;
  if (item < 0 || item >= static_cast<int>(emiters.size())) {
    // A shop with more items than emitters: show no trail rather than a wrong one.
    engine::Log::Warning("No smoke emitter for item " + std::to_string(item) + " of \"" + smokeShop->Name() + "\"",
                         this);
    return;
  }
  if (engine::GameObject* e = emiters[item].get()) e->SetActive(true);
}

}  // namespace game
