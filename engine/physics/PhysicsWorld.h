#pragma once
// PhysicsWorld: the one Box2D world of all loaded scenes, stepped by the engine's frame.
//
// Each physics step (after every OnPhysicsStep): bodies moved by code and kinematic or static
// bodies follow their transforms, springs refresh their stiffness, the world steps, simulated
// bodies write their pose to their transforms (parents first), then the contacts that began
// during the step are delivered as values: OnCollisionEnter / OnTriggerEnter to the components of
// both objects, once per entry of a pair of colliders. Handlers may create and destroy anything.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

class b2Body;
class b2Fixture;
class b2Joint;
class b2World;

namespace engine {

class Collider;
class Engine;
class Joint;
class RigidBody;
namespace detail {
struct PhysicsInternals;
class PoseCache;
}

/// Settings of the physics world.
struct PhysicsWorldDef {
  Vec2 gravity{0, -9.81f};     ///< world units per second squared
  int velocityIterations = 8;  ///< solver passes per step
  int positionIterations = 3;
  bool allowSleep = true;      ///< resting bodies stop costing time
};

/// Every layer (0..15) in a mask.
inline constexpr std::uint32_t ALL_LAYERS = 0xFFFFu;

/// The physics system. Create one beside the engine (it registers itself) before scenes with
/// bodies load; it must be destroyed before the engine. Components find it with Current().
class PhysicsWorld : public EngineSystem {
 public:
  /// Makes the world and registers it with `engine` as a system.
  explicit PhysicsWorld(Engine& engine, PhysicsWorldDef def = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The running world, or nullptr.
  static PhysicsWorld* Current();

  /// One step of `h` seconds (called by the engine's frame).
  void PhysicsStep(float h) override;
  /// Steps done so far.
  std::uint64_t StepCount() const { return steps_; }
  /// Real seconds the steps of the frame under way (or the last one) took.
  double FrameStepSeconds() const { return frameStepSeconds_; }
  void BeginFrame(float dt) override;

  Vec2 Gravity() const;
  /// Sets the gravity and wakes every body.
  void SetGravity(Vec2 gravity);

  /// Whether colliders on layers a and b meet (0..15; symmetric; all pairs meet at first).
  bool GetLayerCollision(int a, int b) const;
  /// Sets both entries (a, b) and (b, a); existing contacts are filtered again.
  void SetLayerCollision(int a, int b, bool collide);
  /// Bit i set: layer i meets `layer`.
  std::uint32_t LayerMask(int layer) const { return (layer >= 0 && layer < 16) ? matrix_[layer] : 0; }

  /// A collision group not handed out before (for ColliderDef::collisionGroup); after
  /// MAX_COLLISION_GROUP of them it starts again at 1.
  int NewCollisionGroup();

  /// Nearest collider on a layer of `layerMask` along the ray, within `distance`; nothing when
  /// the direction is zero or the distance not positive. Triggers count when queriesHitTriggers.
  std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                    std::uint32_t layerMask = ALL_LAYERS) const;
  /// Whether ray casts hit trigger colliders.
  bool queriesHitTriggers = true;

  /// True during Box2D's step: creating or destroying is queued until it ends.
  bool IsLocked() const;
  /// Runs `fn` now, or right after the step when the world is locked.
  void RunWhenUnlocked(std::function<void()> fn);

 private:
  friend class Collider;
  friend class Joint;
  friend class RigidBody;
  friend struct detail::PhysicsInternals;

  b2World& B2() { return *world_; }
  /// A static body at the origin, for joints and constraints held to the world.
  b2Body& Ground() { return *ground_; }
  /// Bodies with a Box2D body (stepped, synced).
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  /// Colliders with shapes (static ones follow their transform before each step).
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  /// Enabled joints (made when their bodies exist).
  void Add(Joint& joint);
  void Remove(Joint& joint);
  /// Destroys now or, while locked, after the step (the user data is cleared at once).
  void DestroyBody(b2Body* body);
  void DestroyFixture(b2Fixture* fixture);
  void DestroyJoint(b2Joint* joint);
  /// Re-applies the layer matrix to existing contacts.
  void RefilterAll();

  class Listener;
  friend class Listener;
  struct PairKey {
    const Collider* a;
    const Collider* b;
    bool operator==(const PairKey&) const = default;
  };
  struct PairHash {
    std::size_t operator()(const PairKey& k) const;
  };
  struct ContactRecord;
  void DeliverContacts();
  void RunPending();

  Engine& engine_;
  PhysicsWorldDef def_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<detail::PoseCache> poses_;  ///< the write-back's world maps, one step at a time
  b2Body* ground_ = nullptr;
  std::uint32_t matrix_[16];
  std::vector<RigidBody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<Joint*> joints_;
  std::vector<std::function<void()>> pending_;
  std::vector<ContactRecord> records_;
  std::vector<ContactRecord> delivering_;
  std::uint64_t steps_ = 0;
  double frameStepSeconds_ = 0;
  int lastGroup_ = 0;
};

}  // namespace engine
