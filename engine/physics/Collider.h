#pragma once
// Collider: the shape of an object for collisions, triggers and ray casts. It joins the rigid body
// on its own object, or, without one, a static body of its own that follows the transform.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsMaterial.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class RigidBody;

/// Values every collider shares.
struct ColliderDef {
  bool isTrigger = false;  ///< reports OnTriggerEnter and pushes nothing
  Vec2 offset;             ///< shape centre in the object's local space (scaled with it)
  PhysicsMaterial* material = nullptr;  ///< shared; null uses friction 0.4, bounciness 0
  /// Colliders that share a group above 0 never meet one another, whatever their layers (the
  /// parts of one jointed body); 0 is no group. At most MAX_COLLISION_GROUP.
  int collisionGroup = 0;
};

/// The largest collision group (Box2D keeps them in 16 bits).
inline constexpr int MAX_COLLISION_GROUP = 32767;

/// Receives a collider's shapes in the object's local space; applies the object's scale.
/// Shapes that Box2D cannot take (degenerate, too small) are skipped with a warning.
class ShapeBuilder {
 public:
  virtual ~ShapeBuilder() = default;
  /// A convex polygon of 3..8 points (any winding).
  virtual void Polygon(const Vec2* points, int count) = 0;
  /// An axis-aligned box (half extents, local units).
  virtual void Box(Vec2 center, Vec2 halfSize) = 0;
  /// A circle; the radius scales with the larger of the object's x and y scale.
  virtual void Circle(Vec2 center, float radius) = 0;
  /// A chain of edges; `loop` closes it. Loops collide on their outside only; open chains on both sides.
  virtual void Chain(const Vec2* points, int count, bool loop) = 0;
  /// A capsule as one shape: the segment from center - halfAxis to center + halfAxis swept by a
  /// circle of `radius` (local units; the radius scales with the larger of the x and y scale).
  virtual void Capsule(Vec2 center, Vec2 halfAxis, float radius) = 0;
};

/// Base of the colliders. Enabled (component flag) decides whether it takes part at all; its layer
/// is its object's layer (read live by the layer matrix and ray casts).
class Collider : public Component {
 public:
  /// Colliders are made by their subclasses.
  explicit Collider(ColliderDef def);
  ~Collider() override;

  bool IsTrigger() const { return def_.isTrigger; }
  /// Trigger on/off at run time; keeps the shape.
  void SetTrigger(bool trigger);
  Vec2 Offset() const { return def_.offset; }
  /// Moves the shape in the object's local space (rebuilds).
  void SetOffset(Vec2 offset);
  /// The shared material, or null for the default one.
  PhysicsMaterial* Material() const { return material_.get(); }
  /// Shares another material, null for the default (rebuilds).
  void SetMaterial(PhysicsMaterial* material);
  /// The collision group (0: none).
  int CollisionGroup() const { return def_.collisionGroup; }
  /// Joins a collision group (0 leaves it; clamped to 0..MAX_COLLISION_GROUP); contacts are filtered again.
  void SetCollisionGroup(int group);
  /// The rigid body this collider moves with, or null when static.
  RigidBody* AttachedRigidBody() const;
  /// Rebuilds the shape (after its size, points, material values or the object's scale changed).
  void Rebuild();

  /// Whether Box2D holds shapes of this collider now.
  bool HasShape() const { return !fixtures_.empty(); }
  /// Attached to a body (its own static one or the rigid body's).
  bool IsAttached() const { return attached_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Hands the shape, in the object's local space without scale, to `builder`.
  virtual void BuildShape(ShapeBuilder& builder) const = 0;

 private:
  friend class FixtureBuilder;
  friend class PhysicsWorld;
  friend class RigidBody;

  /// Builds the fixtures on the own object's rigid body, or on a static body of its own.
  void Attach();
  /// Destroys the fixtures (and the static body).
  void Detach();
  /// Box2D destroyed a fixture with its body.
  void FixtureGone(b2Fixture* fixture);
  /// Static colliders follow their transform before each step.
  void FollowTransform();
  /// The world destroys everything with itself.
  void WorldGone();

  ColliderDef def_;
  Ref<PhysicsMaterial> material_;
  std::vector<b2Fixture*> fixtures_;
  b2Body* staticBody_ = nullptr;
  RigidBody* rigidBody_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  Vec2 staticPosition_;
  float staticRotation_ = 0;
  bool attached_ = false;
  bool reportedNoWorld_ = false;
};

}  // namespace engine
