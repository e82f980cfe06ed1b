#pragma once
// A headless engine with a physics world and a scene to build bodies in.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/EngineTest.h"

namespace physicstest {

inline constexpr float H = 0.02f;  // the engine's default physics step

/// Counts contact entries and keeps the last one.
struct Recorder : engine::Component {
  int collisions = 0, triggers = 0;
  std::string lastOther;
  engine::Collision last;
  void OnCollisionEnter(const engine::Collision& c) override {
    ++collisions;
    last = c;
    lastOther = c.otherObject->Name();
  }
  void OnTriggerEnter(engine::Collider& other) override {
    ++triggers;
    lastOther = other.gameObject().Name();
  }
};

class PhysicsTest : public testsupport::EngineTest {
 protected:
  engine::PhysicsWorld physics{E()};
  engine::Scene* scene = &EmptyScene();

  /// Starts over in a fresh scene.
  void FreshScene() { scene = &EmptyScene(); }

  engine::GameObject& Object(const std::string& name, engine::Vec2 at, engine::GameObject* parent = nullptr) {
    auto& o = scene->CreateObject(name, parent);
    o.transform().SetPosition({at, 0});
    return o;
  }
  /// A 1x1 box body at `at`.
  engine::RigidBody& BoxBody(const std::string& name, engine::Vec2 at, engine::RigidBodyDef def = {},
                             engine::GameObject* parent = nullptr) {
    auto& o = Object(name, at, parent);
    auto& rb = o.AddComponent<engine::RigidBody>(def);
    o.AddComponent<engine::BoxCollider>();
    return rb;
  }
  /// A static box `size` wide centred at `at`.
  engine::BoxCollider& Ground(engine::Vec2 at = {0, -0.5f}, engine::Vec2 size = {20, 1}, int layer = 0) {
    auto& o = Object("Ground", at);
    o.SetLayer(layer);
    engine::BoxColliderDef d;
    d.size = size;
    return o.AddComponent<engine::BoxCollider>(d);
  }
  static engine::RigidBodyDef Floating(float mass = 1) {
    engine::RigidBodyDef d;
    d.mass = mass;
    d.gravityScale = 0;
    d.angularDamping = 0;
    return d;
  }
};

}  // namespace physicstest
