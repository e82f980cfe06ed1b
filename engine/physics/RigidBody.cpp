#include "engine/physics/RigidBody.h"

#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Box2DConvert.h"
#include "engine/physics/detail/PoseCache.h"
#include "engine/physics/detail/RoundedPolygon.h"

namespace engine {

using b2conv::FromB2;
using b2conv::ToB2;
using b2conv::ToDegrees;
using b2conv::ToRadians;

namespace {
// Inertia factor of a body without area (no colliders, or edges only): that of a unit square.
constexpr float BARE_INERTIA_PER_KG = 1.0f / 6.0f;
}  // namespace

RigidBody::RigidBody(RigidBodyDef def) : def_(def) {
  assert(def_.mass > 0 && "a rigid body needs a positive mass");
  if (!(def_.mass > 0)) def_.mass = 1;
}

RigidBody::~RigidBody() {
  // Normally gone in OnDestroy; this covers a component freed without its hooks.
  if (body_ && world_ && PhysicsWorld::Current() == world_) {
    world_->Remove(*this);
    DestroyConstraintJoints();
    world_->DestroyBody(body_);
  }
}

b2Body* RigidBody::EnsureBody() {
  if (body_) return body_;
  if (dying_ || !IsAlive()) return nullptr;
  world_ = PhysicsWorld::Current();
  if (!world_) {
    if (!reportedNoWorld_) Log::Error("No physics world is running: '" + Name() + "' is not simulated", this);
    reportedNoWorld_ = true;
    return nullptr;
  }
  if (world_->IsLocked()) return nullptr;  // callers try again after the step
  Transform& t = transform();
  b2BodyDef bd;
  bd.type = def_.isKinematic ? b2_kinematicBody : b2_dynamicBody;
  bd.position = ToB2(t.Position().xy());
  bd.angle = ToRadians(t.Rotation());
  bd.linearVelocity = ToB2(def_.velocity);
  bd.angularVelocity = ToRadians(def_.angularVelocity);
  bd.linearDamping = def_.linearDamping;
  bd.angularDamping = def_.angularDamping;
  bd.gravityScale = def_.gravityScale;
  bd.bullet = def_.bullet;
  bd.fixedRotation = HasFlag(def_.constraints, RigidBodyConstraints::FreezeRotation);
  bd.enabled = IsActiveAndEnabled();
  bd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_->B2().CreateBody(&bd);
  world_->Add(*this);
  RememberTransform();
  ApplyMass();
  BuildConstraintJoints();
  return body_;
}

void RigidBody::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // The shapes at density 1 give the distribution (Box2D's own sum leaves out capsules' radius).
  b2MassData md{};
  for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetDensity() == 0) continue;
    const b2MassData part = detail::FixtureMass(*f);
    md.center += part.mass * part.center;
    md.mass += part.mass;
    md.I += part.I;
  }
  if (md.mass > 0) md.center *= 1.0f / md.mass;
  const float m = def_.mass;
  const float centred = md.I - md.mass * b2Dot(md.center, md.center);
  float inertia;
  if (md.mass > 0 && centred > 0) {
    inertia = centred * (m / md.mass);
  } else {
    md.center.SetZero();
    inertia = m * BARE_INERTIA_PER_KG;
  }
  md.mass = m;
  md.I = inertia + m * b2Dot(md.center, md.center);
  body_->SetMassData(&md);
}

void RigidBody::RememberTransform() {
  Transform& t = transform();
  syncedVersion_ = t.Version();
  syncedPosition_ = t.Position().xy();
  syncedRotation_ = t.Rotation();
}

void RigidBody::TeleportToTransform() {
  Transform& t = transform();
  body_->SetTransform(ToB2(t.Position().xy()), ToRadians(t.Rotation()));
  body_->SetAwake(true);
  RememberTransform();
  if (constraintJoint_) {
    DestroyConstraintJoints();
    BuildConstraintJoints();
  }
}

void RigidBody::BeforeStep() {
  if (!body_ || !body_->IsEnabled()) return;
  if (body_->GetType() == b2_dynamicBody) {
    // Only a move by code counts: a parent's move changes the world pose but not our version.
    if (transform().Version() != syncedVersion_) TeleportToTransform();
    awakeBeforeStep_ = body_->IsAwake();
    return;
  }
  Transform& t = transform();
  if (t.Position().xy() != syncedPosition_ || t.Rotation() != syncedRotation_) TeleportToTransform();
}

void RigidBody::AfterStep(detail::PoseCache& poses) {
  if (!body_ || !body_->IsEnabled()) return;
  const bool dynamic = body_->GetType() == b2_dynamicBody;
  if (dynamic) {
    // A body that fell asleep in this step still moved in it.
    if (!body_->IsAwake() && !awakeBeforeStep_) return;
  } else if (body_->GetLinearVelocity().LengthSquared() == 0 && body_->GetAngularVelocity() == 0) {
    return;  // a kinematic body at rest is where its transform says
  }
  Transform& t = transform();
  const Vec2 p = FromB2(body_->GetPosition());
  const float degrees = ToDegrees(body_->GetAngle());
  // The local pose straight from the parent's world map (written earlier in this pass when the
  // parent is a body too): the depth keeps its local value.
  const Vec3 local = t.LocalPosition();
  const Transform* parent = t.Parent();
  detail::PoseCache::Pose* up = parent ? &poses.Of(*parent) : nullptr;
  const Affine2 parentWorld = up ? up->world : Affine2{};
  const Vec2 xy = up ? up->Inverse().Apply(p) : p;
  t.SetLocalPosition({xy, local.z});
  t.SetLocalRotation(parent ? degrees - parent->Rotation() : degrees);
  const Vec3 s = t.LocalScale();
  // The world map for the bodies below: when nothing above shears, stretches or flips, its turn
  // is the body's own, whose sine and cosine Box2D keeps (a flip by (-1, -1) would turn it half
  // round, so that takes the long way).
  const Affine2& pw = parentWorld;
  const Vec3 above = parent ? parent->LossyScale() : Vec3{1, 1, 1};
  const bool similar = pw.a == pw.d && pw.b == -pw.c && s.x == s.y && above.x == above.y && above.x > 0;
  if (similar) {
    const float k = std::sqrt(pw.a * pw.a + pw.b * pw.b) * s.x;
    const b2Rot& q = body_->GetTransform().q;
    poses.Put(t, {q.c * k, q.s * k, -q.s * k, q.c * k, p.x, p.y});
  } else {
    poses.Put(t, parentWorld * Affine2::TRS(xy, t.LocalRotation(), {s.x, s.y}));
  }
  if (!dynamic) {
    RememberTransform();  // a kinematic body compares its transform with these values
    return;
  }
  // A simulated body only watches the version for code moves.
  syncedVersion_ = t.Version();
  syncedPosition_ = p;
  syncedRotation_ = degrees;
}

int RigidBody::Depth() const {
  int d = 0;
  for (const Transform* t = transform().Parent(); t; t = t->Parent()) ++d;
  return d;
}

void RigidBody::BuildConstraintJoints() {
  if (!body_ || body_->GetType() != b2_dynamicBody || constraintJoint_) return;
  const bool fx = HasFlag(def_.constraints, RigidBodyConstraints::FreezePositionX);
  const bool fy = HasFlag(def_.constraints, RigidBodyConstraints::FreezePositionY);
  b2Vec2 c = body_->GetWorldCenter();
  if (fx && fy) {
    b2RevoluteJointDef jd;
    jd.Initialize(&world_->Ground(), body_, c);
    constraintJoint_ = world_->B2().CreateJoint(&jd);
  } else if (fx || fy) {
    // A point held on a line, free to turn: a wheel joint without its spring.
    b2WheelJointDef jd;
    jd.Initialize(&world_->Ground(), body_, c, fx ? b2Vec2(0, 1) : b2Vec2(1, 0));
    jd.stiffness = 0;
    jd.damping = 0;
    constraintJoint_ = world_->B2().CreateJoint(&jd);
  }
}

void RigidBody::DestroyConstraintJoints() {
  if (constraintJoint_ && world_) world_->DestroyJoint(constraintJoint_);
  constraintJoint_ = nullptr;
}

Vec2 RigidBody::Position() const { return body_ ? FromB2(body_->GetPosition()) : transform().Position().xy(); }

void RigidBody::SetPosition(Vec2 position) {
  Transform& t = transform();
  t.SetPosition({position, t.Position().z});
  if (body_) TeleportToTransform();
}

float RigidBody::Rotation() const { return body_ ? ToDegrees(body_->GetAngle()) : transform().Rotation(); }

void RigidBody::SetRotation(float degrees) {
  transform().SetRotation(degrees);
  if (body_) TeleportToTransform();
}

Vec2 RigidBody::Velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : def_.velocity; }

void RigidBody::SetVelocity(Vec2 velocity) {
  def_.velocity = velocity;
  if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float RigidBody::AngularVelocity() const {
  return body_ ? ToDegrees(body_->GetAngularVelocity()) : def_.angularVelocity;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  def_.angularVelocity = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(ToRadians(degreesPerSecond));
}

void RigidBody::SetMass(float mass) {
  assert(mass > 0 && "a rigid body needs a positive mass");
  if (!(mass > 0)) return;
  def_.mass = mass;
  ApplyMass();
}

float RigidBody::Inertia() const {
  if (!body_ || body_->GetType() != b2_dynamicBody) return 0;
  const b2Vec2& lc = body_->GetLocalCenter();
  return body_->GetInertia() - body_->GetMass() * b2Dot(lc, lc);
}

void RigidBody::SetGravityScale(float scale) {
  def_.gravityScale = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
  }
}

Vec2 RigidBody::WorldCenterOfMass() const {
  return body_ ? FromB2(body_->GetWorldCenter()) : transform().Position().xy();
}

void RigidBody::SetConstraints(RigidBodyConstraints constraints) {
  def_.constraints = constraints;
  if (!body_) return;
  DestroyConstraintJoints();
  body_->SetFixedRotation(HasFlag(constraints, RigidBodyConstraints::FreezeRotation));
  ApplyMass();  // SetFixedRotation recomputed the mass from the shapes
  BuildConstraintJoints();
  body_->SetAwake(true);
}

void RigidBody::SetKinematic(bool kinematic) {
  if (def_.isKinematic == kinematic) return;
  def_.isKinematic = kinematic;
  if (!body_) return;
  // A kinematic body follows its transform, which may have moved since the last step.
  Transform& t = transform();
  body_->SetTransform(ToB2(t.Position().xy()), ToRadians(t.Rotation()));
  DestroyConstraintJoints();
  b2Vec2 v = body_->GetLinearVelocity();
  float w = body_->GetAngularVelocity();
  body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
  body_->SetLinearVelocity(v);
  body_->SetAngularVelocity(w);
  ApplyMass();
  BuildConstraintJoints();
  body_->SetAwake(true);
  RememberTransform();
}

void RigidBody::AddForce(Vec2 force) {
  if (body_) body_->ApplyForceToCenter(ToB2(force), true);
}

void RigidBody::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
  if (body_) body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void RigidBody::AddTorque(float torque) {
  if (body_) body_->ApplyTorque(torque, true);
}

bool RigidBody::IsAwake() const { return body_ && body_->IsAwake(); }

void RigidBody::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void RigidBody::OnEnable() {
  if (!EnsureBody()) return;
  if (!body_->IsEnabled()) {
    body_->SetEnabled(true);
    TeleportToTransform();  // it may have been moved while switched off
  }
}

void RigidBody::OnDisable() {
  if (body_) body_->SetEnabled(false);
}

void RigidBody::OnDestroy() {
  dying_ = true;
  if (!body_) return;
  // The colliders let go first (their contacts end cleanly); Box2D takes the joints with the
  // body and tells their wrappers (SayGoodbye).
  std::vector<Ref<Collider>> colliders;
  // Every collider, pending destroy or not: each lets go of this body before it goes.
  for (auto& component : gameObject().Components())
    if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->IsAlive() && c->AttachedRigidBody() == this) {
      colliders.emplace_back(c);
      c->Detach();
    }
  world_->Remove(*this);
  DestroyConstraintJoints();
  world_->DestroyBody(body_);
  body_ = nullptr;
  // Colliders that stay become static.
  for (auto& ref : colliders)
    if (Collider* c = ref.get(); c && !c->IsDestroyPending() && c->IsActiveAndEnabled()) c->Attach();
}

void RigidBody::WorldGone() {
  body_ = nullptr;
  constraintJoint_ = nullptr;
  world_ = nullptr;
}

}  // namespace engine
