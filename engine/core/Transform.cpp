/*
 * Stores poses as local values and derives world values on demand by recursing up the parent
 * chain, so nothing is cached. World setters convert into the parent's space and go through the
 * local setters, which raise the version counter. Re-parenting keeps both ends of the parent-child
 * link in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * DEG2RAD;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  // Only this object's counter rises; its children move in the world too, but their versions stay
  // as they were.
  ++version_;
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  ++version_;
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  ++version_;
}

// Scale, then rotation, then offset: with scale 2, rotation 90 and position (5, 0), local (1, 0)
// becomes (2, 0), (0, 2), then about (5, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  Vec2 rotated = Rotate(scaled, localRotation_);
  Vec3 inParent{rotated.x + localPosition_.x, rotated.y + localPosition_.y,
                local.z * localScale_.z + localPosition_.z};
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Undoes the outermost ancestor first, then each level's offset, rotation and scale in turn.
  Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec2 d{inParent.x - localPosition_.x, inParent.y - localPosition_.y};
  Vec2 unrotated = Rotate(d, -localRotation_);
  // An axis scaled to zero has no inverse, so its coordinate becomes 0 instead of infinity or NaN.
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(inParent.z - localPosition_.z, localScale_.z)};
}

Vec3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

// Angles add up without wrapping: 350 under a parent at 20 gives 370.
float Transform::Rotation() const { return parent_ ? parent_->Rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float degrees) { SetLocalRotation(parent_ ? degrees - parent_->Rotation() : degrees); }

void Transform::SetPositionAndRotation(Vec3 p, float degrees) {
  SetPosition(p);
  SetRotation(degrees);
}

Vec3 Transform::LossyScale() const {
  if (!parent_) return localScale_;
  Vec3 ps = parent_->LossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

Vec2 Transform::Right() const {
  float r = Rotation() * DEG2RAD;
  return {std::cos(r), std::sin(r)};
}

Vec2 Transform::Up() const {
  float r = Rotation() * DEG2RAD;
  return {-std::sin(r), std::cos(r)};
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this) return;
  // IsChildOf also climbs through all ancestors, so a distant descendant is refused too.
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // World values must be read before parent_ changes, since they are computed through it.
  Vec3 worldPos = Position();
  float worldRot = Rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Only position and rotation are restored; the local scale stays, so world size can change under
  // a scaled parent.
  if (keepWorldPose) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  ++version_;
  owner_.OnParentChanged();
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  // Starts at this object, so a transform counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace engine
