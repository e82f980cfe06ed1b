/*
 * Turns the wing's motion into lift and drag once per physics step. OnStart caches the body and
 * the sprite's size, which the step depends on; each step then derives the angle of attack from
 * the velocity and the wing's right, computes both forces and applies them.
 */
#include "game/player/WingPhysics.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr engine::Color GREY{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color RED{1, 0, 0, 1};
constexpr engine::Color GREEN{0, 1, 0, 1};
}  // namespace

void WingPhysics::OnStart() {
  rb2d = GetComponent<engine::RigidBody>();
  const engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>();
  wingArea = sprite->Bounds().Size().x;
  wingWidth = sprite->Bounds().Size().x;
  wingHeight = sprite->Bounds().Size().y;
}

void WingPhysics::OnPhysicsStep() {
  engine::RigidBody& body = *rb2d;
  speed = body.Velocity().Length();
  rotation = body.Rotation();
  wingNormal = transform().Up();
  velocity = body.Velocity();
  angleAttack = Vec2::SignedAngle(velocity, transform().Right()) * engine::DEG2RAD;

  const float v = velocity.Length();
  // Drag opposes the motion and grows with the square of speed: with dragCoef 1, a speed of 4
  // gives a force of 8.
  drag = velocity.Normalized() * (v * v) * -0.5f * dragCoef;
  // Zero at 0 and 90 degrees, largest at 45, where the product is 0.5. The absolute cosine leaves
  // the sign to the sine, so 135 degrees also gives 0.5 and -45 gives -0.5.
  const float c = liftScale * std::sin(angleAttack) * std::fabs(std::cos(angleAttack));
  lift = wingNormal * v * v * c * wingArea * 0.5f;

  const Vec2 p0 = body.Position();
  const float cosAttack = std::cos(angleAttack);
  body.AddForce(lift);
  body.AddForce(drag);
  dragMagnitude = drag.Length();
  liftMagnitude = lift.Length();

  // The forces are already applied, so switching the drawing on or off doesn't alter the flight.
  if (!engine::DebugDraw::Enabled()) return;
  const Vec3 z0{body.Position(), 0};
  engine::DebugDraw::Line(z0, z0 + Vec3{wingNormal * (debugScale * 0.5f), 0}, GREY);
  engine::DebugDraw::Line(z0, z0 - Vec3{velocity * (debugScale * 0.1f), 0}, WHITE);
  engine::DebugDraw::Line(z0, z0 + Vec3{drag * (debugScale * 0.3f), 0}, RED);
  engine::DebugDraw::Line(z0, z0 + Vec3{lift * (debugScale * 0.3f), 0}, GREEN);
  // Shifts the second drag line by half the width times the cosine: width 2 at 60 degrees puts it
  // 0.5 along x.
  const Vec3 q{p0.x + wingWidth * 0.5f * cosAttack, p0.y, 0};
  engine::DebugDraw::Line(q, q + Vec3{drag * (debugScale * 0.3f), 0}, RED);
}

}  // namespace game
