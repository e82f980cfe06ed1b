#pragma once
#include <cstdint>

namespace game {

/// One item of a shop, stored inside the shop asset.
struct ShopItem {
  std::int32_t price = 1;  ///< price in money
  bool owned = false;      ///< the player owns the item
};

}  // namespace game
