// Contacts (collision and trigger entries), the layer matrix and ray casts.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Vec2;

TEST_F(PhysicsTest, ACollisionIsReportedOncePerEntryToBothObjects) {
  auto& ground = Ground();
  auto& groundRec = ground.gameObject().AddComponent<Recorder>();
  auto& rb = BoxBody("Box", {0, 2});
  auto& boxRec = rb.gameObject().AddComponent<Recorder>();
  Frames(100);  // falls, lands, rests
  EXPECT_EQ(boxRec.collisions, 1);
  EXPECT_EQ(groundRec.collisions, 1);
  EXPECT_FALSE(rb.IsAwake());  // resting bodies sleep, and their transform has their last pose
  EXPECT_EQ(rb.transform().Position().xy(), rb.Position());
  EXPECT_EQ(boxRec.lastOther, "Ground");
  EXPECT_EQ(groundRec.lastOther, "Box");
  EXPECT_EQ(boxRec.triggers + groundRec.triggers, 0);
  // The box sees the ground below it push up, the ground sees the box push down.
  ASSERT_GE(boxRec.last.pointCount, 1);
  EXPECT_NEAR(boxRec.last.points[0].normal.y, 1, 1e-4);
  EXPECT_NEAR(boxRec.last.points[0].point.y, 0, 0.05);
  EXPECT_NEAR(groundRec.last.points[0].normal.y, -1, 1e-4);
  EXPECT_GT(boxRec.last.relativeVelocity.y, 0);  // the ground comes up at the falling box
  EXPECT_EQ(boxRec.last.otherBody, nullptr);
  EXPECT_EQ(groundRec.last.otherBody, &rb);

  rb.SetVelocity({0, 4});  // off and back again: a second entry
  Frames(100);
  EXPECT_EQ(boxRec.collisions, 2);
  EXPECT_EQ(groundRec.collisions, 2);
}

TEST_F(PhysicsTest, ACapsuleRollingOverAnEdgeChainEntersOnce) {
  auto& ground = Object("Ground", {0, 0});
  engine::EdgeColliderDef ed;
  for (int i = -10; i <= 10; ++i) ed.points.push_back({float(i), 0});
  ground.AddComponent<engine::EdgeCollider>(ed);
  auto& rec = ground.AddComponent<Recorder>();
  auto& o = Object("Capsule", {-5, 1});
  engine::RigidBodyDef rd;
  rd.velocity = {4, 0};
  o.AddComponent<engine::RigidBody>(rd);
  engine::CapsuleColliderDef cd;
  cd.direction = engine::CapsuleDirection::Horizontal;
  cd.size = {1.5f, 0.5f};
  o.AddComponent<engine::CapsuleCollider>(cd);
  Frames(100);  // lands and slides across many edges of the two chains
  EXPECT_EQ(rec.collisions, 1);
  EXPECT_GT(o.transform().Position().x, -4);
  EXPECT_GT(o.transform().Position().y, 0.2f);  // on top of the chain, not through it

  // Edge chains are solid from below too.
  auto& below = BoxBody("Below", {3, -3});
  below.SetVelocity({0, 8});
  below.SetGravityScale(0);
  Frames(50);
  EXPECT_LT(below.Position().y, -0.4f);
  EXPECT_EQ(rec.collisions, 2);
}

TEST_F(PhysicsTest, TriggersReportEachEntryOnceAndPushNothing) {
  auto& zone = Ground({0, 0}, {4, 1});
  zone.SetTrigger(true);
  zone.gameObject().SetName("Zone");
  auto& zoneRec = zone.gameObject().AddComponent<Recorder>();
  auto& rb = BoxBody("Box", {0, 2});
  auto& boxRec = rb.gameObject().AddComponent<Recorder>();
  Frames(60);
  EXPECT_LT(rb.Position().y, -1);  // fell through
  EXPECT_EQ(zoneRec.triggers, 1);
  EXPECT_EQ(boxRec.triggers, 1);
  EXPECT_EQ(boxRec.lastOther, "Zone");
  EXPECT_EQ(zoneRec.collisions + boxRec.collisions, 0);
}

// Destroys what it touches, or switches its own collider off, from inside the handler.
struct Breaker : engine::Component {
  enum class How { DestroyOther, DestroyOtherNow, DisableOwnCollider } how = How::DestroyOther;
  int hits = 0;
  void OnCollisionEnter(const engine::Collision& c) override {
    ++hits;
    switch (how) {
      case How::DestroyOther: engine::Destroy(*c.otherObject); break;
      case How::DestroyOtherNow: engine::Engine::Current().DestroyImmediate(*c.otherObject); break;
      case How::DisableOwnCollider: c.own->SetEnabled(false); break;
    }
  }
  void OnTriggerEnter(engine::Collider& /*other*/) override { ++hits; }
};

TEST_F(PhysicsTest, HandlersMayDestroyWhatTheyHit) {
  for (auto how : {Breaker::How::DestroyOther, Breaker::How::DestroyOtherNow, Breaker::How::DisableOwnCollider}) {
    SCOPED_TRACE(static_cast<int>(how));
    FreshScene();
    auto& ground = Ground();
    ground.gameObject().AddComponent<Recorder>();
    std::vector<engine::Ref<Breaker>> breakers;
    for (int i = 0; i < 3; ++i) {  // several contacts in one step, and both sides have handlers
      auto& rb = BoxBody("Box" + std::to_string(i), {i * 2.0f, 0.6f});
      auto& b = rb.gameObject().AddComponent<Breaker>();
      b.how = how;
      breakers.emplace_back(b);
      rb.gameObject().AddComponent<Recorder>();
    }
    Frames(40);
    // Each is told once; after a ground destroyed at once, the others' entries are dropped.
    int told = 0;
    for (auto& b : breakers) {
      ASSERT_TRUE(b);
      EXPECT_LE(b->hits, 1);
      told += b->hits;
    }
    EXPECT_EQ(told, how == Breaker::How::DestroyOtherNow ? 1 : 3);
    if (how == Breaker::How::DisableOwnCollider) {
      for (auto& b : breakers) EXPECT_LT(b->transform().Position().y, 0);  // fell through
    } else {
      EXPECT_EQ(scene->Find("Ground"), nullptr);
    }
  }
}

TEST_F(PhysicsTest, TheLayerMatrixDecidesWhatMeets) {
  Ground({0, -0.5f}, {20, 1}, 3);
  auto& rb = BoxBody("Box", {0, 1});
  rb.gameObject().SetLayer(5);
  physics.SetLayerCollision(3, 5, false);
  EXPECT_FALSE(engine::Physics::GetLayerCollision(5, 3));
  EXPECT_TRUE(engine::Physics::GetLayerCollision(5, 5));
  Frames(40);
  EXPECT_LT(rb.Position().y, -1);

  rb.SetPosition({0, 1});
  rb.SetVelocity({});
  engine::Physics::SetLayerCollision(5, 3, true);
  Frames(60);
  EXPECT_NEAR(rb.Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, RaycastsFindTheNearestColliderOnTheMaskedLayersWithinTheDistance) {
  Ground({0, -1}, {20, 1}, 0);                      // top at -0.5, layer 0
  auto& deep = Ground({0, -4}, {20, 1}, 12);        // top at -3.5, layer 12
  auto& deeper = Ground({0, -6}, {20, 1}, 12);      // top at -5.5, layer 12
  deep.gameObject().SetName("Deep");
  deeper.gameObject().SetName("Deeper");
  Frames(1);

  struct Case {
    float distance;
    std::uint32_t mask;
    const char* expected;  // nullptr: no hit
    float hitDistance;
  };
  const Case cases[] = {
      {10, engine::ALL_LAYERS, "Ground", 0.5f},
      {10, 4096, "Deep", 3.5f},    // layer 12 only: the nearer layer-0 ground is ignored
      {3.4f, 4096, nullptr, 0},    // nothing within the distance
      {10, 1u << 5, nullptr, 0},   // nothing on layer 5
      {0, engine::ALL_LAYERS, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    auto hit = engine::Physics::Raycast({0, 0}, {0, -1}, c.distance, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().Name(), c.expected);
    EXPECT_NEAR(hit->distance, c.hitDistance, 1e-4);
    EXPECT_NEAR(hit->point.y, -c.hitDistance, 1e-4);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4);
  }
  // Upwards from below the deep ground: its underside.
  auto up = engine::Physics::Raycast({0, -5}, {0, 1}, 10, 4096);
  ASSERT_TRUE(up.has_value());
  EXPECT_EQ(up->collider, &deep);
  EXPECT_NEAR(up->distance, 0.5f, 1e-4);
  EXPECT_FALSE(engine::Physics::Raycast({0, 0}, {0, 0}, 10).has_value());

  // Triggers are hit unless the world says otherwise; a disabled collider never.
  deep.SetTrigger(true);
  EXPECT_EQ(engine::Physics::Raycast({0, 0}, {0, -1}, 10, 4096)->collider, &deep);
  physics.queriesHitTriggers = false;
  EXPECT_EQ(engine::Physics::Raycast({0, 0}, {0, -1}, 10, 4096)->collider, &deeper);
  deeper.SetEnabled(false);
  EXPECT_FALSE(engine::Physics::Raycast({0, 0}, {0, -1}, 10, 4096).has_value());
}

TEST_F(PhysicsTest, PolygonsAreSolidWhenConvexAndOutlinesOtherwise) {
  // A concave terrain-like block: flat bottom, bumpy top.
  auto& terrain = Object("Terrain", {0, 0});
  engine::PolygonColliderDef pd;
  pd.points = {{-10, -10}, {10, -10}, {10, 0}, {5, 1}, {0, -0.5f}, {-5, 1}, {-10, 0}};
  terrain.AddComponent<engine::PolygonCollider>(pd);
  auto& rb = BoxBody("Box", {0, 3});
  Frames(100);
  // Resting in the dip, its corners on the slopes: y = -0.5 + 0.3 * 0.5 + 0.5, plus Box2D's skin.
  EXPECT_NEAR(rb.Position().y, 0.15f, 0.03f);
  auto hit = engine::Physics::Raycast({5, 5}, {0, -1}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 4, 1e-3);

  // A triangle is solid; an outline on one line is refused with a warning.
  auto& tri = Object("Tri", {30, 0});
  engine::PolygonColliderDef td;
  td.points = {{-1, 0}, {1, 0}, {0, 1}};
  auto& triCollider = tri.AddComponent<engine::PolygonCollider>(td);
  EXPECT_TRUE(triCollider.HasShape());
  triCollider.SetPoints({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_FALSE(triCollider.HasShape());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "A collider shape of 'Tri' was left out: a polygon needs three points that are not on one line"),
            1);
}

TEST_F(PhysicsTest, ASharedMaterialGivesFrictionAndBounce) {
  engine::PhysicsMaterial ice("Ice", {0, 0});
  engine::PhysicsMaterial rubber("Rubber", {0.4f, 1});
  struct Case {
    engine::PhysicsMaterial* material;
    bool slides, bounces;
  };
  for (Case c : {Case{nullptr, false, false}, Case{&ice, true, false}, Case{&rubber, false, true}}) {
    SCOPED_TRACE(c.material ? c.material->Name() : "default");
    FreshScene();
    auto& ground = Ground();
    ground.SetMaterial(c.material);
    auto& slider = BoxBody("Slider", {0, 0.5f});
    slider.gameObject().GetComponent<engine::BoxCollider>()->SetMaterial(c.material);
    Frames(5);
    slider.SetVelocity({5, 0});
    Frames(25);
    EXPECT_EQ(slider.Velocity().x > 4.9f, c.slides) << slider.Velocity().x;

    auto& o = Object("Ball", {-5, 3});
    o.AddComponent<engine::RigidBody>();
    engine::CircleColliderDef cd;
    cd.material = c.material;
    o.AddComponent<engine::CircleCollider>(cd);
    float highest = -1;  // after the first landing
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
      Frames(1);
      float y = o.transform().Position().y;
      landed = landed || y < 0.6f;
      if (landed) highest = std::max(highest, y);
    }
    EXPECT_EQ(highest > 2, c.bounces) << highest;
  }
}

TEST_F(PhysicsTest, CollidersSwitchOnAndOffAtRunTime) {
  auto& ground = Ground();
  auto& rb = BoxBody("Box", {0, 1});
  Frames(50);
  EXPECT_NEAR(rb.Position().y, 0.5f, 0.05f);
  ground.SetEnabled(false);
  Frames(20);
  EXPECT_LT(rb.Position().y, 0);
  // The object's scale is applied when the shape is built.
  ground.transform().SetLocalScale({1, 4, 1});
  ground.SetEnabled(true);
  rb.SetPosition({0, 4});
  rb.SetVelocity({});
  Frames(80);
  EXPECT_NEAR(rb.Position().y, 2, 0.05f);  // ground now 4 high, top at 1.5
}

}  // namespace
}  // namespace physicstest
