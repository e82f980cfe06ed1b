#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Box2DConvert.h"

namespace engine {

Joint::Joint(const JointDef& def)
    : connected_(def.connectedBody),
      hadConnected_(def.connectedBody != nullptr),
      anchor_(def.anchor),
      connectedAnchor_(def.connectedAnchor),
      autoConnectedAnchor_(def.autoConfigureConnectedAnchor),
      enableCollision_(def.enableCollision) {}

Joint::~Joint() {
  if (world_ && PhysicsWorld::Current() == world_) {
    world_->Remove(*this);
    DestroyJoint();
  }
}

RigidBody* Joint::OwnBody() const { return GetComponent<RigidBody>(); }

Vec2 Joint::WorldAnchor() const { return transform().TransformPoint({anchor_, 0}).xy(); }

Vec2 Joint::WorldConnectedAnchor() const {
  RigidBody* other = connected_.get();
  return other ? other->transform().TransformPoint({connectedAnchor_, 0}).xy() : connectedAnchor_;
}

void Joint::TryCreate() {
  if (joint_ || !world_ || world_->IsLocked()) return;
  RigidBody* own = OwnBody();
  if (!own || own->Dying() || !own->IsActiveAndEnabled()) return;
  RigidBody* other = connected_.get();
  // A joint whose connected body went away waits; it never falls back to the world.
  if (hadConnected_ && (!other || other->Dying() || !other->IsActiveAndEnabled())) return;
  b2Body* a = own->EnsureBody();
  b2Body* b = other ? other->EnsureBody() : &world_->Ground();
  if (!a || !b) return;
  if (a == b) {
    Log::Warning("A joint of '" + Name() + "' connects its body to itself", this);
    waiting_ = false;
    return;
  }
  const bool first = !madeOnce_;
  if (first && autoConnectedAnchor_) {
    Vec2 wa = WorldAnchor();
    connectedAnchor_ = other ? other->transform().InverseTransformPoint({wa, 0}).xy() : wa;
  }
  Vec3 sa = transform().LossyScale();
  Vec2 la{anchor_.x * sa.x, anchor_.y * sa.y};
  Vec2 lb = connectedAnchor_;
  if (other) {
    Vec3 sb = other->transform().LossyScale();
    lb = {connectedAnchor_.x * sb.x, connectedAnchor_.y * sb.y};
  }
  joint_ = Make(world_->B2(), *a, *b, la, lb, first);
  if (!joint_) return;
  joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  madeOnce_ = true;
  waiting_ = false;
}

void Joint::DestroyJoint() {
  if (joint_ && world_) world_->DestroyJoint(joint_);
  joint_ = nullptr;
}

void Joint::JointGone() {
  joint_ = nullptr;
  waiting_ = IsActiveAndEnabled();  // made again if both bodies come back
}

void Joint::BeforeStep() {
  if (waiting_ && !joint_) TryCreate();
}

void Joint::WorldGone() {
  joint_ = nullptr;
  world_ = nullptr;
  waiting_ = false;
}

void Joint::OnEnable() {
  world_ = PhysicsWorld::Current();
  if (!world_) {
    if (!reportedNoWorld_) Log::Error("No physics world is running: the joint of '" + Name() + "' does nothing", this);
    reportedNoWorld_ = true;
    return;
  }
  world_->Add(*this);
  waiting_ = true;
  TryCreate();
}

void Joint::OnDisable() {
  waiting_ = false;
  if (!world_) return;
  DestroyJoint();
  world_->Remove(*this);
  // The world no longer knows this joint, so it cannot say when it goes: forget it (OnEnable
  // looks it up again, and OnDestroy after a disable must not reach a world that may be gone).
  world_ = nullptr;
}

void Joint::OnDestroy() { OnDisable(); }

}  // namespace engine
