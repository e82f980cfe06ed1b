#pragma once
// CapsuleCollider: a box with round ends, one shape for Box2D.
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { Vertical, Horizontal };

struct CapsuleColliderDef : ColliderDef {
  Vec2 size{0.5f, 1};  ///< full width and height including the round ends, local units
  CapsuleDirection direction = CapsuleDirection::Vertical;  ///< along which axis the ends lie
};

/// A capsule collider. When it is no longer along its direction than across, it is a circle of the
/// smaller size.
class CapsuleCollider : public Collider {
 public:
  explicit CapsuleCollider(CapsuleColliderDef def = {})
      : Collider(def), size_(def.size), direction_(def.direction) {}
  Vec2 Size() const { return size_; }
  /// Sets the full size and rebuilds.
  void SetSize(Vec2 size);
  CapsuleDirection Direction() const { return direction_; }

 protected:
  void BuildShape(ShapeBuilder& builder) const override;

 private:
  Vec2 size_;
  CapsuleDirection direction_;
};

}  // namespace engine
