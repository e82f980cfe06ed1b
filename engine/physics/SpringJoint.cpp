#include "engine/physics/SpringJoint.h"

#include <algorithm>

#include "engine/physics/detail/Box2DConvert.h"

namespace engine {

using b2conv::ToB2;

namespace {
b2DistanceJoint* AsDistance(b2Joint* j) { return static_cast<b2DistanceJoint*>(j); }
void Wake(b2Joint* j) {
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}
// Box2D keeps every length at least this long.
float Clamped(float d) { return std::max(d, b2_linearSlop); }
// A spring has no upper limit in practice (Box2D clamps lengths to this too).
constexpr float MAX_LENGTH = 100000.0f;
}  // namespace

SpringJoint::SpringJoint(SpringJointDef def)
    : Joint(def),
      distance_(def.distance),
      autoDistance_(def.autoConfigureDistance),
      frequency_(def.frequency),
      dampingRatio_(def.dampingRatio) {}

b2Joint* SpringJoint::Make(b2World& world, b2Body& a, b2Body& b, Vec2 localAnchor, Vec2 localConnectedAnchor,
                           bool /*first*/) {
  if (autoDistance_) {
    distance_ = Vec2::Distance(WorldAnchor(), WorldConnectedAnchor());
    autoDistance_ = false;
  }
  b2DistanceJointDef jd;
  jd.bodyA = &a;
  jd.bodyB = &b;
  jd.localAnchorA = ToB2(localAnchor);
  jd.localAnchorB = ToB2(localConnectedAnchor);
  jd.collideConnected = EnableCollision();
  jd.length = Clamped(distance_);
  // Box2D's distance joint is a rigid rod unless its limits are opened up.
  jd.minLength = frequency_ > 0 ? 0 : jd.length;
  jd.maxLength = frequency_ > 0 ? MAX_LENGTH : jd.length;
  stiffnessMass_ = -1;
  return world.CreateJoint(&jd);
}

void SpringJoint::ApplyStiffness() {
  b2DistanceJoint* dj = AsDistance(B2Joint());
  const b2Body* a = dj->GetBodyA();
  const b2Body* b = dj->GetBodyB();
  float ma = a->GetMass(), mb = b->GetMass();
  float mass = (ma > 0 && mb > 0) ? ma * mb / (ma + mb) : (ma > 0 ? ma : mb);
  if (mass == stiffnessMass_) return;  // b2LinearStiffness depends on the masses only
  stiffnessMass_ = mass;
  float k = 0, d = 0;
  if (frequency_ > 0) b2LinearStiffness(k, d, frequency_, dampingRatio_, a, b);
  dj->SetStiffness(k);
  dj->SetDamping(d);
}

void SpringJoint::BeforeStep() {
  Joint::BeforeStep();
  // Masses change when a body turns kinematic or simulated: the stiffness follows.
  if (B2Joint()) ApplyStiffness();
}

void SpringJoint::SetDistance(float distance) {
  if (distance == distance_ && !autoDistance_) return;
  distance_ = distance;
  autoDistance_ = false;
  b2Joint* j = B2Joint();
  if (!j) return;
  b2DistanceJoint* dj = AsDistance(j);
  float l = Clamped(distance);
  // SetLength also forgets the joint's accumulated impulse: only on a real change.
  if (dj->GetLength() != l) dj->SetLength(l);
  if (frequency_ <= 0) {
    dj->SetMinLength(b2_linearSlop);
    dj->SetMaxLength(l);
    dj->SetMinLength(l);
  }
  Wake(j);
}

void SpringJoint::SetFrequency(float hertz) {
  if (hertz == frequency_) return;
  frequency_ = hertz;
  b2Joint* j = B2Joint();
  if (!j) return;
  b2DistanceJoint* dj = AsDistance(j);
  if (hertz > 0) {
    dj->SetMinLength(0);
    dj->SetMaxLength(MAX_LENGTH);
  } else {
    dj->SetMinLength(b2_linearSlop);
    dj->SetMaxLength(dj->GetLength());
    dj->SetMinLength(dj->GetLength());
  }
  stiffnessMass_ = -1;
  ApplyStiffness();
  Wake(j);
}

void SpringJoint::SetDampingRatio(float ratio) {
  if (ratio == dampingRatio_) return;
  dampingRatio_ = ratio;
  if (b2Joint* j = B2Joint()) {
    stiffnessMass_ = -1;
    ApplyStiffness();
    Wake(j);
  }
}

float SpringJoint::CurrentLength() const {
  if (b2Joint* j = B2Joint()) return AsDistance(j)->GetCurrentLength();
  return Vec2::Distance(WorldAnchor(), WorldConnectedAnchor());
}

}  // namespace engine
