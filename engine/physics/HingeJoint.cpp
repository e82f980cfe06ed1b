#include "engine/physics/HingeJoint.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/physics/detail/Box2DConvert.h"

namespace engine {

using b2conv::ToB2;
using b2conv::ToDegrees;
using b2conv::ToRadians;

namespace {
b2RevoluteJoint* AsRevolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

HingeJoint::HingeJoint(HingeJointDef def)
    : Joint(def), useLimits_(def.useLimits), lower_(def.lowerAngle), upper_(def.upperAngle) {
  assert(lower_ <= upper_ && "hinge limits: lower above upper");
  if (lower_ > upper_) upper_ = lower_;
}

b2Joint* HingeJoint::Make(b2World& world, b2Body& a, b2Body& b, Vec2 localAnchor, Vec2 localConnectedAnchor,
                          bool first) {
  // The limits stay relative to the angle the bodies had when the hinge was first made.
  if (first) {
    RigidBody* other = ConnectedBody();
    reference_ = transform().Rotation() - (other ? other->transform().Rotation() : 0.0f);
  }
  // Box2D measures body B against body A: the own body goes second so that angles and limits
  // read as the own body's turn relative to the connected one.
  b2RevoluteJointDef jd;
  jd.bodyA = &b;
  jd.bodyB = &a;
  jd.localAnchorA = ToB2(localConnectedAnchor);
  jd.localAnchorB = ToB2(localAnchor);
  jd.referenceAngle = ToRadians(reference_);
  jd.enableLimit = useLimits_;
  jd.lowerAngle = ToRadians(lower_);
  jd.upperAngle = ToRadians(upper_);
  jd.collideConnected = EnableCollision();
  return world.CreateJoint(&jd);
}

void HingeJoint::SetUseLimits(bool use) {
  useLimits_ = use;
  if (b2Joint* j = B2Joint()) AsRevolute(j)->EnableLimit(use);
}

void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
  assert(lowerDegrees <= upperDegrees && "hinge limits: lower above upper");
  if (lowerDegrees > upperDegrees) return;
  lower_ = lowerDegrees;
  upper_ = upperDegrees;
  if (b2Joint* j = B2Joint()) AsRevolute(j)->SetLimits(ToRadians(lower_), ToRadians(upper_));
}

float HingeJoint::JointAngle() const {
  if (b2Joint* j = B2Joint()) return ToDegrees(AsRevolute(j)->GetJointAngle());
  return 0;
}

}  // namespace engine
