#pragma once
// SpringJoint: a spring that pulls or pushes its bodies towards a distance.
#include "engine/physics/Joint.h"

namespace engine {

struct SpringJointDef : JointDef {
  float distance = 1;                 ///< rest length, world units (ignored when auto-configured)
  bool autoConfigureDistance = true;  ///< rest length = the anchors' distance when first made
  float frequency = 1;                ///< hertz; 0 makes a rigid rod
  float dampingRatio = 0;             ///< 0 (none) .. 1 (critical)
};

/// A spring (Box2D distance joint opened up between 0 and a huge length, with stiffness and damping
/// from the frequency, the damping ratio and the bodies' masses).
class SpringJoint : public Joint {
 public:
  /// Made from its def; the spring exists from OnEnable.
  explicit SpringJoint(SpringJointDef def = {});

  /// The rest length, world units, as last set (measured once when auto-configured).
  float Distance() const { return distance_; }
  /// Sets the rest length at run time; takes effect at the next step. Box2D keeps lengths of at
  /// least 0.005.
  void SetDistance(float distance);
  float Frequency() const { return frequency_; }
  /// Sets the frequency, hertz (0: rigid); the stiffness follows at once.
  void SetFrequency(float hertz);
  float DampingRatio() const { return dampingRatio_; }
  /// Sets the damping ratio; the damping follows at once.
  void SetDampingRatio(float ratio);
  /// The distance between the two anchors now, world units.
  float CurrentLength() const;

 protected:
  /// Refreshes the stiffness from the bodies' masses before each step.
  void BeforeStep() override;
  b2Joint* Make(b2World& world, b2Body& a, b2Body& b, Vec2 localAnchor, Vec2 localConnectedAnchor,
                bool first) override;

 private:
  void ApplyStiffness();

  float distance_;
  bool autoDistance_;
  float frequency_;
  float dampingRatio_;
  float stiffnessMass_ = -1;  ///< the effective mass the stiffness was last computed for
};

}  // namespace engine
