#pragma once
// RigidBody: a Box2D body behind an engine component. The body sits at its object's position and
// rotation; the colliders on the same object give it its shape.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Joint;

namespace engine {

class PhysicsWorld;
namespace detail {
struct PhysicsInternals;
class PoseCache;
}

/// Axes a body is held on. Combine with |.
enum class RigidBodyConstraints : std::uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
  FreezePosition = 3,
  FreezeAll = 7,
};
constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
  return static_cast<RigidBodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(RigidBodyConstraints set, RigidBodyConstraints flag) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) == static_cast<std::uint8_t>(flag);
}

/// Start values of a rigid body.
struct RigidBodyDef {
  float mass = 1;          ///< kilograms; the colliders' shapes spread it (inertia, centre of mass)
  float gravityScale = 1;  ///< multiplies the world's gravity for this body
  bool isKinematic = false;  ///< moved by its transform (and its velocity), not by forces
  RigidBodyConstraints constraints = RigidBodyConstraints::None;
  Vec2 velocity;           ///< world units per second
  float angularVelocity = 0;  ///< degrees per second, counter-clockwise
  float linearDamping = 0;
  float angularDamping = 0.05f;
  bool bullet = false;     ///< continuous collision against other moving bodies (costly)
};

/// A simulated or kinematic body. Simulated bodies own their pose: after each step they write it
/// to their transform, and moving a parent does not drag them; setting the transform from code
/// moves the body before the next step. Kinematic bodies follow their transform.
/// Forces act in continuous mode: they act for the next step, are scaled by its length and divided
/// by the mass (or inertia); several before one step add up.
class RigidBody : public Component {
 public:
  /// Made from its def; the Box2D body exists from OnEnable (or the first collider).
  explicit RigidBody(RigidBodyDef def = {});
  ~RigidBody() override;

  /// World position of the body's origin (its object's position), world units.
  Vec2 Position() const;
  /// Moves the body (and its transform) at once.
  void SetPosition(Vec2 position);
  /// World rotation, degrees counter-clockwise.
  float Rotation() const;
  /// Turns the body (and its transform) at once.
  void SetRotation(float degrees);
  /// Linear velocity, world units per second.
  Vec2 Velocity() const;
  /// Sets the linear velocity, world units per second (ignored by static shapes).
  void SetVelocity(Vec2 velocity);
  /// Angular velocity, degrees per second counter-clockwise.
  float AngularVelocity() const;
  /// Sets the angular velocity, degrees per second.
  void SetAngularVelocity(float degreesPerSecond);

  /// Mass in kilograms (the set value, also while kinematic).
  float Mass() const { return def_.mass; }
  /// Sets the mass; must be > 0. The inertia scales with it.
  void SetMass(float mass);
  /// Rotational inertia about the centre of mass, kg·m²; 0 while kinematic or before the body exists.
  float Inertia() const;
  float GravityScale() const { return def_.gravityScale; }
  /// Sets the gravity factor and wakes the body.
  void SetGravityScale(float scale);
  /// Centre of mass in world space.
  Vec2 WorldCenterOfMass() const;

  RigidBodyConstraints Constraints() const { return def_.constraints; }
  /// Holds the body on the given axes; None removes all constraints.
  void SetConstraints(RigidBodyConstraints constraints);

  bool IsKinematic() const { return def_.isKinematic; }
  /// Switches between kinematic and simulated, keeping the pose (the transform's current one) and
  /// the velocity.
  void SetKinematic(bool kinematic);

  /// Adds a force at the centre of mass for the next step (newtons).
  void AddForce(Vec2 force);
  /// Adds a force at a world point for the next step; off the centre of mass it also turns.
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint);
  /// Adds a torque for the next step (newton metres, counter-clockwise).
  void AddTorque(float torque);

  /// Whether the body is awake (sleeping bodies cost nothing and do not move).
  bool IsAwake() const;
  /// Wakes a sleeping body.
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider;
  friend class Joint;
  friend class HingeJoint;
  friend class PhysicsWorld;
  friend struct detail::PhysicsInternals;

  /// The Box2D body, created on demand while the component is alive; nullptr without a world.
  b2Body* EnsureBody();
  b2Body* Body() const { return body_; }
  /// True once OnDestroy began: colliders and joints stop using it.
  bool Dying() const { return dying_; }
  /// Re-applies the set mass after the shapes changed.
  void ApplyMass();
  /// Before each step: follows code moves (simulated) or the transform (kinematic).
  void BeforeStep();
  /// After each step: writes the pose to the transform; `poses` holds the parents' world maps.
  void AfterStep(detail::PoseCache& poses);
  /// Depth of the object in its hierarchy (parents are written before children).
  int Depth() const;
  /// The world destroys the body with itself.
  void WorldGone();

  void TeleportToTransform();
  void BuildConstraintJoints();
  void DestroyConstraintJoints();
  void RememberTransform();

  RigidBodyDef def_;
  b2Body* body_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  b2Joint* constraintJoint_ = nullptr;
  std::uint32_t syncedVersion_ = 0;
  Vec2 syncedPosition_;
  float syncedRotation_ = 0;
  bool awakeBeforeStep_ = true;
  bool dying_ = false;
  bool reportedNoWorld_ = false;
};

}  // namespace engine
