// One-shot triggers (limit area, end trigger, the play area's bounds), the destroy hook and the equipped smoke trail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CreationBatch.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/data/BoolVariable.h"
#include "game/data/ShopSO.h"
#include "game/world/Destroyable.h"
#include "game/world/EndTriggerScript.h"
#include "game/world/LimitArea.h"
#include "game/world/PlayAreaBounds.h"
#include "game/world/SmokeEmiterScript.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Vec2;

// The tests move a body through trigger zones, or past the play area's bounds, and count how often
// an event fires. Zone and Visitor build the two sides of a contact, and Visit carries a body in
// and out with one frame for either move. The fixture's isDead flag is handed to the end trigger
// to arm or disarm it. Destroyable and the smoke trails are checked by their effect on the scene:
// objects gone, or switched on and off.
class TriggersTest : public testsupport::GameTest {
 protected:
  engine::Scene* scene = &EmptyScene();
  game::BoolVariable isDead{"IsDead"};

  template <class T>
  T& Zone(Vec2 at) {
    auto& o = scene->CreateObject("Zone");
    o.transform().SetPosition({at, 0});
    engine::BoxColliderDef d;
    d.size = {4, 4};
    d.isTrigger = true;
    o.AddComponent<engine::BoxCollider>(d);
    return o.AddComponent<T>();
  }
  engine::RigidBody& Visitor(Vec2 at) {
    auto& o = scene->CreateObject("Visitor");
    o.transform().SetPosition({at, 0});
    engine::RigidBodyDef d;
    // Without gravity the body stays where it is put between frames.
    d.gravityScale = 0;
    auto& rb = o.AddComponent<engine::RigidBody>(d);
    o.AddComponent<engine::BoxCollider>();
    return rb;
  }
  // Into the zone, a step, out again, a step.
  void Visit(engine::RigidBody& rb, Vec2 zone) {
    // The body is placed, not pushed, so the contact is noticed by the step that follows. Moving
    // it out again matters: a further visit counts as a new entry only after the body has left.
    rb.SetPosition(zone);
    Frames(1);
    // The zone reaches 2 units from its centre, so 50 is well clear of it.
    rb.SetPosition(zone + Vec2{50, 0});
    Frames(1);
  }
};

TEST_F(TriggersTest, LimitAreaFiresOnceEvenAfterDeath) {
  auto& area = Zone<game::LimitArea>({0, 0});
  int fired = 0;
  area.OnTriggered.Wire([&] { ++fired; });
  // Starts outside the zone, so the first entry is the one made by Visit.
  auto& rb = Visitor({20, 0});
  Frames(1);
  isDead.SetValue(true);  // the limit area does not ask
  Visit(rb, {0, 0});
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(area.collided);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "LimitArea Collided!"), 1);
  Visit(rb, {0, 0});
  // Created inside the zone, so it enters without a visit. The latch has to hold for other bodies
  // as well as for the first.
  Visitor({0, 0});  // a second body entering too
  Frames(2);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "LimitArea Collided!"), 1);
}

TEST_F(TriggersTest, EndTriggerStaysArmedWhileDeadAndFiresOnceAlive) {
  auto& end = Zone<game::EndTriggerScript>({0, 0});
  end.IsDeadVariable = isDead;
  int fired = 0;
  end.CollisionEvent.Wire([&] { ++fired; });
  auto& rb = Visitor({20, 0});
  Frames(1);
  isDead.SetValue(true);
  Visit(rb, {0, 0});
  EXPECT_EQ(fired, 0);
  // A visit while dead must not set the latch, or the trigger would be spent before the player is
  // alive again.
  EXPECT_FALSE(end.collided);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "EndTrigger Collided!"), 0);

  isDead.SetValue(false);
  Visit(rb, {0, 0});
  // The second visit while alive finds the latch set and fires nothing.
  Visit(rb, {0, 0});
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(end.collided);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "EndTrigger Collided!"), 1);
}

TEST_F(TriggersTest, EndTriggerWithoutItsDeadFlagWarnsOnceAndNeverFires) {
  auto& end = Zone<game::EndTriggerScript>({0, 0});
  int fired = 0;
  end.CollisionEvent.Wire([&] { ++fired; });
  auto& rb = Visitor({20, 0});
  Frames(1);
  Visit(rb, {0, 0});
  Visit(rb, {0, 0});
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(end.collided);
  // The whole list is compared, so a second copy of the warning, or a different one, fails the
  // test.
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning), (std::vector<std::string>{"IsDeadVariable not assigned"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "EndTrigger Collided!"), 0);
}

TEST_F(TriggersTest, DestroyableRemovesItsObjectAtTheEndOfTheFrame) {
  auto& o = scene->CreateObject("Crate");
  scene->CreateObject("Lid", &o);
  auto& d = o.AddComponent<game::Destroyable>();
  engine::Ref<engine::GameObject> crate(o);
  d.Destroy();
  // Destroy merely marks the object; the reference stays valid until the frame has run.
  EXPECT_TRUE(crate);
  Frames(1);
  EXPECT_FALSE(crate);
  // The child goes together with its parent.
  EXPECT_EQ(scene->Find("Lid"), nullptr);
}

class SmokeTest : public TriggersTest {
 protected:
  game::ShopSO shop{"SmokeShop"};
  // The shop has four items however many trails are asked for, so a test can equip an item that
  // has no trail. The batch delays the script's creation hook until smokeShop is set.
  game::SmokeEmiterScript& Trails(int children) {
    shop.items.assign(4, {});
    engine::CreationBatch batch(E());
    auto& o = scene->CreateObject("Smoke");
    for (int i = 0; i < children; ++i) scene->CreateObject("Trail" + std::to_string(i), &o);
    auto& s = o.AddComponent<game::SmokeEmiterScript>();
    s.smokeShop = shop;
    return s;
  }
  static std::vector<bool> Active(const game::SmokeEmiterScript& s) {
    std::vector<bool> out;
    for (auto& e : s.emiters) out.push_back(e->ActiveSelf());
    return out;
  }
};

TEST_F(SmokeTest, OnlyTheEquippedTrailIsOn) {
  for (int equipped : {0, 2, 3}) {
    SCOPED_TRACE(equipped);
    // A new scene per round, so trails of the previous round cannot interfere.
    scene = &EmptyScene();
    shop.equippedItem = equipped;
    auto& s = Trails(4);
    Frames(1);
    ASSERT_EQ(s.emiters.size(), 4u);
    std::vector<bool> want(4, false);
    want[equipped] = true;
    EXPECT_EQ(Active(s), want);
    // Emitters follow the order of the children, which is what makes the item number usable as an
    // index.
    EXPECT_EQ(s.emiters[1]->Name(), "Trail1");
  }
}

TEST_F(SmokeTest, AnEquippedItemWithoutATrailShowsNoneAndSaysSo) {
  // A valid item of the shop, but with two trails the indices end at 1.
  shop.equippedItem = 3;
  auto& s = Trails(2);
  Frames(1);
  EXPECT_EQ(Active(s), (std::vector<bool>{false, false}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No smoke emitter for item 3 of \"SmokeShop\""), 1);
}

TEST_F(TriggersTest, LeavingThePlayAreaByAnySideRaisesItsEventOnceAndOpenSidesNeverEnd) {
  struct Case {
    const char* name;
    Vec2 to;
    int raised;
  } cases[] = {{"inside, on the edge", {10, 5}, 0}, {"left", {-10.1f, 0}, 1}, {"right", {10.1f, 0}, 1},
               {"below", {0, -5.1f}, 1},          {"above", {0, 1e6f}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& body = scene->CreateObject("Body");
    auto& area = scene->CreateObject("Area").AddComponent<game::PlayAreaBounds>();
    area.target = body;
    area.min = {-10, -5};
    // The top side is open, so even a height of 1e6 stays inside. The other limits are inclusive:
    // x 10 is still in, x 10.1 is out.
    area.max = {10, game::PlayAreaBounds::OPEN};
    int raised = 0;
    // The event means that the area has been left, not the left side. It is raised for the right
    // and lower sides too, and the left flag goes with it.
    area.OnLeft.Wire([&raised] { ++raised; });
    Frames(1);
    body.transform().SetPosition({c.to, 0});
    // Two frames outside, to show that the event is not repeated per frame.
    Frames(2);
    body.transform().SetPosition({0, 0});  // back in: it stays left
    Frames(1);
    body.transform().SetPosition({c.to, 0});
    Frames(1);
    EXPECT_EQ(raised, c.raised);
    EXPECT_EQ(area.left, c.raised > 0);
    engine::Destroy(area.gameObject());
    engine::Destroy(body);
    // The handler refers to this round's counter, so the area is removed before the counter goes
    // out of scope.
    Frames(1);
  }
}

}  // namespace
