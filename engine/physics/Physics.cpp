/*
 * Forwards each static call to the current world, looked up anew every time, and asserts when
 * there is none.
 */
#include "engine/physics/Physics.h"

#include <cassert>

namespace engine {
namespace {
PhysicsWorld* World() {
  PhysicsWorld* w = PhysicsWorld::Current();
  assert(w && "no physics world is running");
  return w;
}
}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
  PhysicsWorld* w = World();
  return w ? w->Raycast(origin, direction, distance, layerMask) : std::nullopt;
}

bool Physics::GetLayerCollision(int a, int b) {
  PhysicsWorld* w = World();
  // With asserts compiled out and no world, layers count as meeting, as they do in a new world's
  // full matrix.
  return w ? w->GetLayerCollision(a, b) : true;
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
  if (PhysicsWorld* w = World()) w->SetLayerCollision(a, b, collide);
}

Vec2 Physics::Gravity() {
  PhysicsWorld* w = World();
  return w ? w->Gravity() : Vec2{0, -9.81f};
}

}  // namespace engine
