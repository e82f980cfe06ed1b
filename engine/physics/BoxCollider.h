#pragma once
// BoxCollider: an axis-aligned box in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

struct BoxColliderDef : ColliderDef {
  Vec2 size{1, 1};  ///< full width and height, local units
};

/// A box collider.
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(BoxColliderDef def = {}) : Collider(def), size_(def.size) {}
  Vec2 Size() const { return size_; }
  /// Sets the full size and rebuilds.
  void SetSize(Vec2 size);

 protected:
  void BuildShape(ShapeBuilder& builder) const override;

 private:
  Vec2 size_;
};

}  // namespace engine
