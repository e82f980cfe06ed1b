#pragma once
// Joint: a Box2D joint between the rigid body on the joint's object and a connected body (or a
// fixed point of the world when there is none).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class PhysicsWorld;

/// Values every joint shares.
struct JointDef {
  RigidBody* connectedBody = nullptr;  ///< null: the joint holds to a fixed world point
  Vec2 anchor;                          ///< on the own object, local units
  Vec2 connectedAnchor;                 ///< on the connected object (local) or in the world
  bool autoConfigureConnectedAnchor = false;  ///< place connectedAnchor where anchor is at creation
  bool enableCollision = false;         ///< let the two bodies collide with each other
};

/// Base of the joints. The joint exists while the component is enabled, its object active and both
/// bodies alive; Box2D destroying it with a body clears it here (it is made again on re-enable).
class Joint : public Component {
 public:
  /// Joints are made by their subclasses.
  explicit Joint(const JointDef& def);
  ~Joint() override;

  /// The rigid body on the joint's own object.
  RigidBody* OwnBody() const;
  RigidBody* ConnectedBody() const { return connected_.get(); }
  Vec2 Anchor() const { return anchor_; }
  Vec2 ConnectedAnchor() const { return connectedAnchor_; }
  /// True while the Box2D joint exists.
  bool IsCreated() const { return joint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Before each step: makes a joint that is still waiting for its bodies.
  virtual void BeforeStep();
  /// Makes the Box2D joint between `a` and `b`, anchors in each body's own frame (scaled);
  /// `first` is true the first time this component makes one.
  virtual b2Joint* Make(b2World& world, b2Body& a, b2Body& b, Vec2 localAnchor, Vec2 localConnectedAnchor,
                        bool first) = 0;
  b2Joint* B2Joint() const { return joint_; }
  /// Whether the two bodies may collide with each other.
  bool EnableCollision() const { return enableCollision_; }
  /// World position of the two anchors from the transforms.
  Vec2 WorldAnchor() const;
  Vec2 WorldConnectedAnchor() const;
  void TryCreate();
  void DestroyJoint();

 private:
  friend class PhysicsWorld;
  /// Box2D destroyed the joint with one of its bodies.
  void JointGone();
  /// The world is going: forget the Box2D joint without destroying it.
  void WorldGone();

  Ref<RigidBody> connected_;
  bool hadConnected_ = false;
  bool reportedNoWorld_ = false;
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConnectedAnchor_;
  bool enableCollision_;
  bool madeOnce_ = false;
  bool waiting_ = false;
  b2Joint* joint_ = nullptr;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
