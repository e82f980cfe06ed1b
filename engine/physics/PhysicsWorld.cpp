/*
 * Runs a Box2D world for the engine: it steps the registered bodies, colliders and joints, writes
 * poses back and then reports new contacts. Box2D locks its world during a step, so the listener
 * only records contacts as values, and destruction asked for meanwhile waits in pending_ until the
 * step is over. User data on fixtures and joints points to their wrapper; setting it to 0 cuts
 * that tie, and the callbacks then ignore the object. Layers are filtered through a symmetric bit
 * matrix, and ray casts walk the broad phase directly.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/detail/EngineInternals.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Box2DConvert.h"
#include "engine/physics/detail/PoseCache.h"
#include "engine/physics/detail/RoundedPolygon.h"

namespace engine {
namespace {

PhysicsWorld* current = nullptr;

Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

}  // namespace

using b2conv::FromB2;
using b2conv::ToB2;

/// A contact that began during the step, kept as values until it is delivered.
struct PhysicsWorld::ContactRecord {
  // Refs rather than pointers: a handler that runs earlier in the delivery may destroy a collider
  // named by a later record.
  Ref<Collider> a, b;
  bool trigger = false;
  Vec2 normal;  ///< from a towards b
  Vec2 velocityA, velocityB;
  std::array<ContactPoint, 2> points{};
  int pointCount = 0;
};

std::size_t PhysicsWorld::PairHash::operator()(const PairKey& k) const {
  auto h1 = std::hash<const void*>{}(k.a);
  auto h2 = std::hash<const void*>{}(k.b);
  return h1 ^ (h2 + 0x9e3779b97f4a7c15ull + (h1 << 6) + (h1 >> 2));
}

/// Box2D's callbacks: contacts are only recorded here (the world is locked), never delivered.
class PhysicsWorld::Listener : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  // Keeps a reference to the world because the layer matrix and the record list live there.
  explicit Listener(PhysicsWorld& w) : w_(w) {}

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b) return false;  // orphaned fixtures waiting for their destruction
    // A shared group decides from the shapes alone, before the layers are looked up.
    const int group = fa->GetFilterData().groupIndex;
    // The sign decides for a shared index: 3 with 3 meets, -3 with -3 does not, and 3 with 5 falls
    // through to the layers.
    if (group != 0 && group == fb->GetFilterData().groupIndex) return group > 0;
    int la = a->gameObject().Layer(), lb = b->gameObject().Layer();
    // One row is enough because SetLayerCollision writes both: layers 2 and 5 test bit 5 of
    // matrix_[2].
    return (w_.matrix_[la] >> lb) & 1u;
  }

  void BeginContact(b2Contact* contact) override {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    // Colliders made of several fixtures (capsules, chains) touch through several contacts:
    // count them per pair so an entry is reported once.
    PairKey key = a < b ? PairKey{a, b} : PairKey{b, a};
    // A new key starts at 0. Two fixtures touching give 1 (recorded) and 2 (skipped), and the
    // skipped one still counts because its EndContact will take it off again.
    if (++pairs_[key] != 1) return;
    ContactRecord r;
    r.a = a;
    r.b = b;
    r.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    b2Body* ba = contact->GetFixtureA()->GetBody();
    b2Body* bb = contact->GetFixtureB()->GetBody();
    // Sensors get no manifold from Box2D, so a trigger record keeps a zero normal and no points.
    if (!r.trigger) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      r.normal = FromB2(wm.normal);
      r.pointCount = std::min(contact->GetManifold()->pointCount, 2);
      for (int i = 0; i < r.pointCount; ++i) {
        r.points[i].point = FromB2(wm.points[i]);
        r.points[i].separation = wm.separations[i];
      }
    }
    // Velocities are measured at the first contact point, or midway between the centres of mass
    // when there is none. They are taken now because the solver may change them before delivery.
    b2Vec2 at = r.pointCount > 0 ? wm_point(r) : 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
    r.velocityA = FromB2(ba->GetLinearVelocityFromWorldPoint(at));
    r.velocityB = FromB2(bb->GetLinearVelocityFromWorldPoint(at));
    w_.records_.push_back(std::move(r));
  }

  void EndContact(b2Contact* contact) override {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    PairKey key = a < b ? PairKey{a, b} : PairKey{b, a};
    auto it = pairs_.find(key);
    // The pair may be gone already through Forget, hence find instead of the index operator.
    // Erasing at 0 lets the next touch count as a new entry.
    if (it != pairs_.end() && --it->second <= 0) pairs_.erase(it);
  }

  void SayGoodbye(b2Joint* joint) override {
    if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) j->JointGone();
  }

  void SayGoodbye(b2Fixture* fixture) override {
    if (Collider* c = ColliderOf(fixture)) c->FixtureGone(fixture);
  }

  /// A collider's fixtures are about to go without EndContact reaching it (orphaned).
  void Forget(const Collider* c) {
    // Drops the pair whatever its count: the later EndContact finds null user data and returns
    // before it could count down.
    std::erase_if(pairs_, [c](const auto& kv) { return kv.first.a == c || kv.first.b == c; });
  }

 private:
  static b2Vec2 wm_point(const ContactRecord& r) { return ToB2(r.points[0].point); }

  PhysicsWorld& w_;
  std::unordered_map<PairKey, int, PairHash> pairs_;
};

PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsWorldDef def) : engine_(engine), def_(def) {
  assert(!current && "one physics world at a time");
  world_ = std::make_unique<b2World>(ToB2(def.gravity));
  world_->SetAllowSleeping(def.allowSleep);
  listener_ = std::make_unique<Listener>(*this);
  poses_ = std::make_unique<detail::PoseCache>();
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(listener_.get());
  world_->SetDestructionListener(listener_.get());
  b2BodyDef gd;
  // A default body is static at the origin without rotation, so a joint without a connected body
  // can use a world point as its local anchor on it.
  ground_ = world_->CreateBody(&gd);
  // Every layer meets every other until SetLayerCollision clears bits.
  std::fill(std::begin(matrix_), std::end(matrix_), ALL_LAYERS);
  current = this;
  engine_.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  engine_.RemoveSystem(*this);
  // The wrappers outlive us when the engine unloads its scenes later: leave them empty.
  for (Joint* j : std::vector<Joint*>(joints_)) j->WorldGone();
  for (Collider* c : std::vector<Collider*>(colliders_)) c->WorldGone();
  for (RigidBody* b : std::vector<RigidBody*>(bodies_)) b->WorldGone();
  // The wrappers are empty by now, so the listener is detached before the Box2D world is freed.
  world_->SetDestructionListener(nullptr);
  world_->SetContactListener(nullptr);
  world_.reset();
  if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

Vec2 PhysicsWorld::Gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
  world_->SetGravity(ToB2(gravity));
  // Box2D does not simulate sleeping bodies, so without this a resting body would ignore the new
  // gravity.
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

int PhysicsWorld::NewCollisionGroup() {
  // Stays within 1..MAX_COLLISION_GROUP and skips 0, which means no group: 5 gives 6, and 32767
  // wraps to 1. After a wrap, numbers may repeat ones still in use.
  lastGroup_ = lastGroup_ % MAX_COLLISION_GROUP + 1;
  return lastGroup_;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  assert(a >= 0 && a < 16 && b >= 0 && b < 16 && "layers are 0..15");
  // Covers builds without asserts: a layer outside 0..15 meets nothing and never reaches the index
  // or the shift.
  if (a < 0 || a >= 16 || b < 0 || b >= 16) return false;
  return (matrix_[a] >> b) & 1u;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  assert(a >= 0 && a < 16 && b >= 0 && b < 16 && "layers are 0..15");
  if (a < 0 || a >= 16 || b < 0 || b >= 16) return;
  if (GetLayerCollision(a, b) == collide) return;
  if (collide) {
    // Both rows change together because ShouldCollide reads just one of them, in whichever order
    // Box2D passes the fixtures. Parting layers 1 and 3 clears bit 3 of row 1 and bit 1 of row 3.
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
  RefilterAll();
}

// Makes Box2D ask ShouldCollide again for contacts that already exist; otherwise touching pairs
// would keep the old answer.
void PhysicsWorld::RefilterAll() {
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

namespace {

// Keeps the nearest accepted hit. Returning -1 skips a fixture and leaves the ray its length,
// while returning the fraction shortens it. Fixtures arrive in tree order, not by distance, so a
// hit is final only once the cast ends.
class NearestRay : public b2RayCastCallback {
 public:
  NearestRay(std::uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider* c = ColliderOf(fixture);
    if (!c) return -1;
    if (fixture->IsSensor() && !triggers_) return -1;
    if (!((mask_ >> c->gameObject().Layer()) & 1u)) return -1;
    if (!found || fraction < hit.fraction) {
      found = true;
      hit.point = FromB2(point);
      hit.normal = FromB2(normal);
      hit.fraction = fraction;
      hit.collider = c;
    }
    return fraction;  // clip the ray: only nearer hits from now on
  }
  bool found = false;
  RaycastHit hit;

 private:
  std::uint32_t mask_;
  bool triggers_;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                std::uint32_t layerMask) const {
  // Written as a negation so that NaN fails too, along with zero and negative lengths.
  if (!(distance > 0) || std::isnan(distance)) return std::nullopt;
  Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0 || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return std::nullopt;
  // Keeps the end point finite when the caller passes an infinite distance.
  distance = std::min(distance, 1e6f);
  NearestRay cb(layerMask, queriesHitTriggers);
  // Box2D's own world ray cast, except that rounded shapes (capsules) are hit on their outline.
  struct Broad {
    const b2BroadPhase& broadPhase;
    NearestRay& cb;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      // A chain has one proxy per edge, and childIndex tells which edge to test.
      const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
      b2Fixture* f = proxy->fixture;
      b2RayCastOutput out;
      const bool hit = detail::IsRounded(*f->GetShape())
                           ? detail::RayCastRounded(*static_cast<const b2PolygonShape*>(f->GetShape()),
                                                    f->GetBody()->GetTransform(), input, &out)
                           : f->RayCast(&out, input, proxy->childIndex);
      // Returning the current limit means a miss neither shortens nor ends the cast.
      if (!hit) return input.maxFraction;
      const b2Vec2 point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
      return cb.ReportFixture(f, point, out.normal, out.fraction);
    }
  };
  const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
  Broad broad{broadPhase, cb};
  b2RayCastInput input;
  input.p1 = ToB2(origin);
  // Fractions run along this segment: from (0,0) in direction (3,0) with distance 10 it ends at
  // (10,0), and a hit at x = 4 has fraction 0.4 and distance 4.
  input.p2 = ToB2(origin + dir * distance);
  input.maxFraction = 1;
  broadPhase.RayCast(&broad, input);
  if (!cb.found) return std::nullopt;
  cb.hit.distance = cb.hit.fraction * distance;
  return cb.hit;
}

bool PhysicsWorld::IsLocked() const { return world_->IsLocked(); }

void PhysicsWorld::RunWhenUnlocked(std::function<void()> fn) {
  if (!world_->IsLocked()) {
    fn();
    return;
  }
  pending_.push_back(std::move(fn));
}

void PhysicsWorld::RunPending() {
  while (!pending_.empty()) {
    // The batch is moved out first because a running function may queue more; the loop then takes
    // those as a new batch.
    auto work = std::move(pending_);
    pending_.clear();
    for (auto& fn : work) fn();
  }
}

// These lists hold plain pointers, own nothing and do not check for duplicates, so each Add needs
// its Remove before the wrapper dies.
void PhysicsWorld::Add(RigidBody& body) { bodies_.push_back(&body); }
void PhysicsWorld::Remove(RigidBody& body) { std::erase(bodies_, &body); }
void PhysicsWorld::AddCollider(Collider& collider) { colliders_.push_back(&collider); }
void PhysicsWorld::RemoveCollider(Collider& collider) { std::erase(colliders_, &collider); }
void PhysicsWorld::Add(Joint& joint) { joints_.push_back(&joint); }
void PhysicsWorld::Remove(Joint& joint) { std::erase(joints_, &joint); }

void PhysicsWorld::DestroyBody(b2Body* body) {
  if (!body) return;
  if (!world_->IsLocked()) {
    world_->DestroyBody(body);  // says goodbye to its joints and fixtures
    return;
  }
  // Locked: tell the wrappers now, let Box2D free it after the step.
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (Collider* c = ColliderOf(f)) {
      listener_->Forget(c);
      c->FixtureGone(f);
    }
    // From here to the end of the step the contact callbacks see no collider on this fixture and
    // pass over it.
    f->GetUserData().pointer = 0;
  }
  for (b2JointEdge* je = body->GetJointList(); je; je = je->next) {
    if (auto* j = reinterpret_cast<Joint*>(je->joint->GetUserData().pointer)) j->JointGone();
    je->joint->GetUserData().pointer = 0;
  }
  body->GetUserData().pointer = 0;
  // Queued last, once no wrapper is tied to the body's fixtures or joints, so freeing it calls
  // none of them back.
  pending_.push_back([this, body] { world_->DestroyBody(body); });
}

void PhysicsWorld::DestroyFixture(b2Fixture* fixture) {
  if (!fixture) return;
  if (!world_->IsLocked()) {
    // The user data stays: EndContact needs the collider to balance the pair counts.
    fixture->GetBody()->DestroyFixture(fixture);
    return;
  }
  // Must come before the pointer is cleared, which is the only way from the fixture to its
  // collider.
  if (Collider* c = ColliderOf(fixture)) listener_->Forget(c);
  fixture->GetUserData().pointer = 0;
  pending_.push_back([fixture] { fixture->GetBody()->DestroyFixture(fixture); });
}

void PhysicsWorld::DestroyJoint(b2Joint* joint) {
  if (!joint) return;
  // Cleared in both cases, so the destruction listener cannot report the joint to a wrapper that
  // has already let go of it.
  joint->GetUserData().pointer = 0;
  if (!world_->IsLocked()) {
    world_->DestroyJoint(joint);
    return;
  }
  pending_.push_back([this, joint] { world_->DestroyJoint(joint); });
}

// A frame may hold several steps; each adds its time to this sum.
void PhysicsWorld::BeginFrame(float) { frameStepSeconds_ = 0; }

void PhysicsWorld::PhysicsStep(float h) {
  const auto started = std::chrono::steady_clock::now();
  RunPending();
  for (RigidBody* b : bodies_) b->BeforeStep();
  for (Collider* c : colliders_) c->FollowTransform();
  // Walked by index with the size read each turn, so the loop stays valid if a joint is added
  // meanwhile.
  for (std::size_t i = 0; i < joints_.size(); ++i) joints_[i]->BeforeStep();

  world_->Step(h, def_.velocityIterations, def_.positionIterations);
  ++steps_;
  // The world is unlocked again, so what was destroyed during the step goes before poses are
  // written and handlers run.
  RunPending();

  // Parents write their pose before their children, or a child's world pose would move again.
  bool sorted = true;
  int above = 0;  // each depth worked out once (a walk up the parents)
  for (std::size_t i = 0; i < bodies_.size() && sorted; ++i) {
    const int depth = bodies_[i]->Depth();
    // Depths 0, 1, 1, 2 pass; 0, 2, 1 fails at the third body and ends the loop. The list is
    // sorted only then, and bodies of equal depth keep their order.
    sorted = depth >= above;
    above = depth;
  }
  if (!sorted)
    std::stable_sort(bodies_.begin(), bodies_.end(), [](RigidBody* x, RigidBody* y) { return x->Depth() < y->Depth(); });
  poses_->Clear();
  for (RigidBody* b : bodies_) b->AfterStep(*poses_);

  // Comes after the poses, so handlers see transforms from this step.
  DeliverContacts();
  frameStepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void PhysicsWorld::DeliverContacts() {
  if (records_.empty()) return;
  // Handlers may cause new records; these go to records_ while the loop walks the other list.
  // Clearing that list at the end means the next swap hands back an empty one.
  delivering_.swap(records_);
  auto deliver = [](const Ref<Collider>& ownRef, const Ref<Collider>& otherRef, const ContactRecord& r, bool flip) {
    Collider* own = ownRef.get();
    if (!own || !otherRef) return;
    // A handler may destroy the object, which ends the loop through this Ref. The index and fresh
    // size allow for components coming and going.
    Ref<GameObject> object(own->gameObject());
    for (std::size_t i = 0; object && i < object->Components().size(); ++i) {
      own = ownRef.get();
      Collider* other = otherRef.get();
      if (!own || !other) return;  // a handler destroyed one of them
      Component* c = object->Components()[i].get();
      if (!detail::EngineInternals::Created(*c) || c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
      if (r.trigger) {
        Engine::SafeCall(*c, "OnTriggerEnter", [c, other] { c->OnTriggerEnter(*other); });
        continue;
      }
      Collision col;
      col.own = own;
      col.other = other;
      col.otherObject = &other->gameObject();
      col.otherBody = other->AttachedRigidBody();
      // Other minus own: with a at (2,0) and b at (-1,0), a's object receives (-3,0) and b's
      // receives (3,0).
      col.relativeVelocity = flip ? r.velocityA - r.velocityB : r.velocityB - r.velocityA;
      col.pointCount = r.pointCount;
      for (int p = 0; p < r.pointCount; ++p) {
        col.points[p] = r.points[p];
        // The record's normal points from a to b; the receiver wants it from the other to itself.
        col.points[p].normal = flip ? r.normal : -r.normal;
      }
      Engine::SafeCall(*c, "OnCollisionEnter", [c, &col] { c->OnCollisionEnter(col); });
    }
  };
  // Both sides hear of each contact, a's object first. If its handlers destroy either collider,
  // the second call returns at once.
  for (const ContactRecord& r : delivering_) {
    deliver(r.a, r.b, r, false);
    deliver(r.b, r.a, r, true);
  }
  delivering_.clear();
}

}  // namespace engine
