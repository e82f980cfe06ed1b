// Shared variables, game events and listeners, control settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/BoolVariable.h"
#include "game/data/ControlTypeControllerSO.h"
#include "game/data/GameEvent.h"
#include "game/data/GameEventListener.h"
#include "game/data/IntVariable.h"
#include "tests/support/EngineTest.h"

using namespace game;
using engine::LogLevel;

namespace {

// Assets outlive every scene: the event is built before the engine and destroyed after it.
struct Assets {
  // The name is what a raise writes to the log, as "Event raised! MoneyChanged", so Raises() and
  // the text checks below depend on it.
  GameEvent changed{"MoneyChanged"};
};

// The order of the bases keeps that promise: C++ builds bases left to right and destroys them in
// reverse. Swapped, `changed` would be destroyed while the engine still holds listeners registered
// with it.
class SharedDataTest : public Assets, public testsupport::EngineTest {
 protected:
  // A listener on its own object, recording its name into `order` when called.
  GameEventListener& Listener(const std::string& name, std::vector<std::string>& order) {
    auto& o = EmptySceneOnce().CreateObject(name);
    // Being enabled is what registers a listener, so the object stays inactive until Event and
    // Response are set. SetActive(true) then registers a fully wired listener.
    o.SetActive(false);
    auto& l = o.AddComponent<GameEventListener>();
    l.Event = changed;
    // `name` is copied but `order` is held by reference, so the caller's vector must exist for as
    // long as the event may be raised.
    l.Response.Wire([&order, name] { order.push_back(name); });
    o.SetActive(true);
    return l;
  }
  engine::Scene& EmptySceneOnce() {
    // The scene is made on the first call and reused, so all listeners of one test share it.
    if (!scene_) scene_ = &EmptyScene();
    return *scene_;
  }
  // The log adds up over the test, so the expected numbers are running totals and not counts since
  // the last check.
  int Raises() { return log.Count(LogLevel::Info, "Event raised! MoneyChanged"); }

 private:
  engine::Scene* scene_ = nullptr;
};

TEST_F(SharedDataTest, EveryAssignmentRaisesTheChangeEventOnceEvenWithoutAChange) {
  IntVariable money{"Money", 3};
  money.onChange = changed;
  // The variable already holds 3, yet storing 3 counts as an assignment. The values run 3, 3, 3,
  // -2, with one raise each.
  money.SetValue(3);
  EXPECT_EQ(Raises(), 1);
  money.Add(0);
  EXPECT_EQ(Raises(), 2);
  money.Add(-5);
  EXPECT_EQ(money.Value(), -2);
  EXPECT_EQ(Raises(), 3);
  // 2147483647 plus 1 must wrap round to -2147483648; a clamped or refused addition would fail
  // here.
  money.SetValue(INT32_MAX);
  money.Add(1);
  EXPECT_EQ(money.Value(), INT32_MIN) << "plain 32-bit addition";
}

TEST_F(SharedDataTest, AVariableWithoutAnEventStoresSilently) {
  BoolVariable dead{"IsDead"};
  dead.SetValue(true);
  EXPECT_TRUE(dead.Value());
  // A raise would leave its line in the log, so an empty log shows that no event was involved.
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SharedDataTest, RaisingWithNoListenersOnlyLogs) {
  changed.Raise();
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Event raised! MoneyChanged"}));
}

TEST_F(SharedDataTest, ListenersAreCalledNewestFirstAndOnlyWhileEnabled) {
  std::vector<std::string> order;
  auto& a = Listener("A", order);
  Listener("B", order);
  Listener("C", order);
  changed.Raise();
  EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
  order.clear();
  // This turns off the component and not its object, which is enough to take A off the list; the
  // count below drops to 2.
  a.SetEnabled(false);
  changed.Raise();
  EXPECT_EQ(order, (std::vector<std::string>{"C", "B"}));
  EXPECT_EQ(changed.ListenerCount(), 2u);
}

TEST_F(SharedDataTest, ADuplicateRegistrationIsCalledTwiceAndOneUnregisterRemovesOne) {
  std::vector<std::string> order;
  auto& a = Listener("A", order);
  // Listener() has registered A already by activating it, so the list now holds A twice and
  // nothing filters the second entry.
  changed.RegisterListener(&a);
  changed.Raise();
  EXPECT_EQ(order, (std::vector<std::string>{"A", "A"}));
  changed.UnregisterListener(&a);
  order.clear();
  changed.Raise();
  EXPECT_EQ(order, (std::vector<std::string>{"A"}));

  // A registration made by hand outlives nothing: once its listener is destroyed, it is dropped.
  auto& b = Listener("B", order);
  // The list is now A, B, B. Switching B off removes one entry as it goes, so the final count of 1
  // also needs the entry added by hand to be dropped.
  changed.RegisterListener(&b);
  engine::Destroy(b.gameObject());
  // Destruction is given a frame to go through before the event is raised again.
  E().Frame(0.1f);
  order.clear();
  changed.Raise();
  EXPECT_EQ(order, (std::vector<std::string>{"A"}));
  EXPECT_EQ(changed.ListenerCount(), 1u);
}

TEST_F(SharedDataTest, AResponseThatDisablesItsOwnObjectLeavesTheRestOfTheWalkIntact) {
  std::vector<std::string> order;
  Listener("A", order);
  Listener("B", order);
  auto& c = Listener("C", order);
  // Wire adds to the response that Listener() set, so C still records its name and then switches
  // itself off. The walk runs newest first, so C's removal cannot shift B and A, which are still
  // to be called.
  c.Response.Wire([&c] { c.gameObject().SetActive(false); });
  changed.Raise();
  EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(changed.ListenerCount(), 2u);
}

TEST_F(SharedDataTest, AResponseThatRemovesSeveralListenersDoesNotRunOffTheList) {
  std::vector<std::string> order;
  auto& a = Listener("A", order);
  auto& b = Listener("B", order);
  auto& c = Listener("C", order);
  // C is called first and takes both remaining listeners off the list while the walk is under way.
  // The walk has to notice that the list shrank from three to one, or it would reach for entries
  // that no longer exist.
  c.Response.Wire([&] {
    a.SetEnabled(false);
    b.SetEnabled(false);
  });
  changed.Raise();
  EXPECT_EQ(order, (std::vector<std::string>{"C"}));
}

TEST_F(SharedDataTest, AListenerWhoseEventIsGoneFirstLeavesQuietly) {
  // The event lives on the heap here so that it can be freed while its listener is still enabled,
  // the reverse of the order the fixture keeps.
  auto event = std::make_unique<GameEvent>("Gone");
  auto& o = EmptySceneOnce().CreateObject("Listener");
  o.SetActive(false);
  o.AddComponent<GameEventListener>().Event = *event;
  o.SetActive(true);
  EXPECT_EQ(event->ListenerCount(), 1u);
  event.reset();
  o.SetActive(false);  // would unregister from the freed event
  engine::Destroy(o);
  E().Frame(0.1f);
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(ControlTypeTest, ChangingThreeTimesCyclesBackToTheStart) {
  ControlTypeControllerSO settings{"ControlTypeControllerSO"};
  using CT = ControlTypeControllerSO::ControlType;
  // Each call returns the setting it has just stored. The cycle is JoystickLeft, JoystickRight,
  // Buttons and back, so the third call lands where the settings began.
  EXPECT_EQ(settings.ChangeControlType(), CT::JoystickRight);
  EXPECT_EQ(settings.ChangeControlType(), CT::Buttons);
  EXPECT_EQ(settings.ChangeControlType(), CT::JoystickLeft);
  EXPECT_EQ(settings.CurrentControlType, CT::JoystickLeft);
  settings.ToggleInvertVertical(true);
  EXPECT_TRUE(settings.invertVertical);
}

}  // namespace
