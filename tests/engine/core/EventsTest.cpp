// Wired events and notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Notification.h"
#include "engine/core/WiredEvent.h"

using namespace engine;

// Exercises listener lists that change while in use: listeners wired in ahead of those added by
// code, whole events assigned over each other, and handlers added or removed from inside a call.
// Listeners write to local counters or vectors captured by reference, and the tests compare those
// with the expected values, so order counts as well as number.
TEST(WiredEventTest, WiredListenersRunBeforeCodeListenersAndSurviveRemoveAll) {
  WiredEvent<int> e;
  std::vector<std::string> order;
  e.AddListener([&](int v) { order.push_back("code1:" + std::to_string(v)); });
  e.Wire([&](int v) { order.push_back("wired1:" + std::to_string(v)); });
  e.Wire([&](int v) { order.push_back("wired2:" + std::to_string(v)); });
  e.AddListener([&](int v) { order.push_back("code2:" + std::to_string(v)); });
  e.Invoke(1);
  EXPECT_EQ(order, (std::vector<std::string>{"wired1:1", "wired2:1", "code1:1", "code2:1"}));
  order.clear();
  e.RemoveAllListeners();
  e.Invoke(2);
  EXPECT_EQ(order, (std::vector<std::string>{"wired1:2", "wired2:2"}));
}

TEST(WiredEventTest, AssigningAWholeEventReplacesAllListeners) {
  WiredEvent<> a, b;
  int fromA = 0, fromB = 0;
  a.Wire([&] { ++fromA; });
  a.AddListener([&] { ++fromA; });
  b.Wire([&] { ++fromB; });
  a = b;
  a.Invoke();
  EXPECT_EQ(fromA, 0);
  EXPECT_EQ(fromB, 1);
}

TEST(WiredEventTest, ListenerAddedDuringInvokeWaitsForTheNextInvoke) {
  WiredEvent<> e;
  int late = 0;
  // The outer listener adds another on both calls. After the second Invoke two late listeners
  // exist, but just the first has run, so late is 1 and not 2.
  e.AddListener([&] { e.AddListener([&] { ++late; }); });
  e.Invoke();
  EXPECT_EQ(late, 0);
  e.Invoke();
  EXPECT_EQ(late, 1);
}

TEST(NotificationTest, HandlersRemovedDuringARaiseAreNotCalled) {
  Notification<> n;
  std::vector<int> called;
  // Declared ahead of the first Add because that handler captures it by reference; its real value
  // arrives when the second Add returns, before any Raise.
  Notification<>::Handle second = 0;
  n.Add([&] {
    called.push_back(1);
    n.Remove(second);
  });
  second = n.Add([&] { called.push_back(2); });
  EXPECT_TRUE(n.HasHandlers());
  n.Raise();
  EXPECT_EQ(called, (std::vector<int>{1}));
  {
    // The handler lives as long as this scope: it adds 3 to one Raise, and is gone before the last
    // one, which gives 1, 1, 3, 1.
    Subscription<> sub(n, [&] { called.push_back(3); });
    n.Raise();
  }
  n.Raise();
  EXPECT_EQ(called, (std::vector<int>{1, 1, 3, 1}));
}
