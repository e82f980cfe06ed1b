#pragma once
// Transform: an object's pose in its parent (local) and in the world, and its place in the hierarchy.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// Position, rotation (degrees about the view axis, counter-clockwise) and scale of an object,
/// relative to its parent. World values compose the parent chain.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  /// Position in the parent's space (world units).
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  /// Rotation in the parent's space, degrees.
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  /// Scale in the parent's space.
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  /// World position.
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  /// World rotation, degrees.
  float Rotation() const;
  void SetRotation(float degrees);
  /// Sets world position and rotation together.
  void SetPositionAndRotation(Vec3 p, float degrees);
  /// Product of the scales up the chain.
  Vec3 LossyScale() const;

  /// The object's right direction in the world (unit length).
  Vec2 Right() const;
  /// The object's up direction in the world (unit length).
  Vec2 Up() const;

  /// Local point to world point.
  Vec3 TransformPoint(Vec3 local) const;
  /// World point to local point.
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* Parent() const { return parent_; }
  /// Re-parents keeping the world pose (true) or the local values (false).
  void SetParent(Transform* parent, bool keepWorldPose = true);
  const std::vector<Transform*>& Children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  Transform& Child(std::size_t i) const { return *children_[i]; }
  Transform& Root();
  bool IsChildOf(const Transform& other) const;

  /// Counts every change made through the setters; physics uses it to notice code moves.
  std::uint32_t Version() const { return version_; }

 private:
  GameObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint32_t version_ = 0;
};

}  // namespace engine
