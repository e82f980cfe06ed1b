#pragma once
// HingeJoint: the two bodies turn about a shared point (a Box2D revolute joint).
#include "engine/physics/Joint.h"

namespace engine {

struct HingeJointDef : JointDef {
  HingeJointDef() { autoConfigureConnectedAnchor = true; }
  bool useLimits = false;
  float lowerAngle = 0;  ///< degrees of the own body's turn against the connected one (from when made)
  float upperAngle = 0;  ///< degrees
};

/// A hinge joint with optional angle limits.
class HingeJoint : public Joint {
 public:
  /// Made from its def; the hinge exists from OnEnable.
  explicit HingeJoint(HingeJointDef def = {});

  bool UseLimits() const { return useLimits_; }
  /// Switches the angle limits on or off at run time.
  void SetUseLimits(bool use);
  float LowerAngle() const { return lower_; }
  float UpperAngle() const { return upper_; }
  /// Sets the limits, degrees; lower must not exceed upper.
  void SetLimits(float lowerDegrees, float upperDegrees);
  /// The own body's turn relative to the connected one since the hinge was made, degrees.
  float JointAngle() const;

 protected:
  b2Joint* Make(b2World& world, b2Body& a, b2Body& b, Vec2 localAnchor, Vec2 localConnectedAnchor,
                bool first) override;

 private:
  bool useLimits_;
  float lower_;
  float upper_;
  float reference_ = 0;  ///< degrees between the bodies when first made
};

}  // namespace engine
