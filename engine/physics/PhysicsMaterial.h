#pragma once
// PhysicsMaterial: surface values shared by the colliders that use it.
#include <string>

#include "engine/core/DataAsset.h"

namespace engine {

/// Values of a physics material.
struct PhysicsMaterialDef {
  float friction = 0.4f;  ///< Coulomb friction, usually 0..1
  float bounciness = 0;   ///< restitution, 0 (no bounce) .. 1 (elastic)
};

/// A shared surface material (a data asset). Colliders read it when their shape is built; after
/// changing its values call Collider::Rebuild on the colliders that use it.
class PhysicsMaterial : public DataAsset {
 public:
  explicit PhysicsMaterial(std::string name = {}, PhysicsMaterialDef def = {})
      : DataAsset(std::move(name)), friction(def.friction), bounciness(def.bounciness) {}

  /// Coulomb friction.
  float friction;
  /// Restitution, 0..1.
  float bounciness;
};

}  // namespace engine
