// The three ways a singleton component takes a second instance of its kind.
#include <gtest/gtest.h>

#include "game/data/Singleton.h"
#include "tests/support/EngineTest.h"

namespace {

using game::Singleton;
using game::SingletonRule;

// One kind per rule, so each has a slot of its own.
template <SingletonRule RULE>
class Probe : public engine::Component {
 public:
  // The claim is made in OnCreate, so a new instance competes for the slot as it comes to life.
  // The result is kept so that the test can read whether the claim was granted.
  void OnCreate() override { claimed = Singleton<Probe>::Claim(*this, RULE); }
  bool claimed = false;
};

// It stands for whatever else shares an object with a singleton, and shows whether a rule removed
// the component alone or the whole object.
class Marker : public engine::Component {};

// Loads scene A with one instance, then scene B with another in its place, and compares who is
// left with the three flags. The same steps serve every rule; the flags alone differ.
template <SingletonRule RULE>
void Check(engine::Engine& e, bool firstStays, bool secondObjectStays, bool keptAcrossScenes) {
  using P = Probe<RULE>;
  // An engine::Ref reads false once its target is destroyed, so these can be tested after the
  // scene change where plain pointers would dangle.
  engine::Ref<P> first, second;
  engine::Ref<engine::GameObject> secondObject;
  e.Scenes().Register(0, "A", [&](engine::Scene& s) { first = &s.CreateObject("First").AddComponent<P>(); });
  e.Scenes().Register(1, "B", [&](engine::Scene& s) {
    auto& o = s.CreateObject("Second");
    o.AddComponent<Marker>();
    second = &o.AddComponent<P>();
    secondObject = o;
  });
  e.Scenes().LoadSceneNow("A", engine::LoadSceneMode::Single);
  ASSERT_TRUE(first && first->claimed);
  EXPECT_EQ(Singleton<P>::Get(), first.get());
  // A negative scene position is taken as the sign that the object was moved out of scene A, which
  // is how it survives the single-mode load below.
  EXPECT_EQ(first->gameObject().scene().Position() < 0, keptAcrossScenes);

  e.Scenes().LoadSceneNow("B", engine::LoadSceneMode::Single);  // scene A goes
  // The frame lets pending destructions finish before the references are read.
  e.Frame(0.02f);
  EXPECT_EQ(bool(first), firstStays);
  EXPECT_EQ(bool(second), !firstStays) << "the second instance is the one the rule keeps";
  EXPECT_EQ(Singleton<P>::Get(), firstStays ? first.get() : second.get());
  EXPECT_EQ(bool(secondObject), secondObjectStays);
  if (secondObject) {
    EXPECT_NE(secondObject->GetComponent<Marker>(), nullptr) << "the rest of its object stays";
  }
}

using SingletonTest = testsupport::EngineTest;

TEST_F(SingletonTest, KeepFirstTakeLastAndRemoveOnlyTheComponent) {
  {
    SCOPED_TRACE("KeepFirst");
    // The second instance goes together with its object, Marker included.
    Check<SingletonRule::KeepFirst>(E(), true, false, true);
  }
  {
    SCOPED_TRACE("KeepFirstComponent");
    // The second object stays with its Marker and loses just the duplicate component.
    Check<SingletonRule::KeepFirstComponent>(E(), true, true, true);
  }
  {
    SCOPED_TRACE("TakeLast");
    // The first instance stays in scene A and goes with it, and the second takes over the slot.
    Check<SingletonRule::TakeLast>(E(), false, true, false);
  }
  // Once the instance is gone, the slot reads empty.
  RestartEngine({});
  // This kept instance outlived its scene, so it takes the engine's restart to end it; the slot
  // must not go on pointing at it.
  EXPECT_EQ(Singleton<Probe<SingletonRule::KeepFirst>>::Get(), nullptr);
}

}  // namespace
