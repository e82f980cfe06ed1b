// The score counter: the multiplier from the distance to the ground (or to an overhang), the
// tick that moves the multiplier in force and adds the points, and the multiplier label.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/TextLabel.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/data/GameEvent.h"
#include "game/scoring/ScoreCounterScript.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Vec2;

std::shared_ptr<const engine::AnimatorController> LabelAnimation() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->parameters = {{"ChangeTextTrigger", engine::AnimatorParameterType::Trigger},
                   {"TextOn", engine::AnimatorParameterType::Bool}};
  return c;
}

class ScoreCounterTest : public testsupport::GameTest {
 protected:
  engine::Scene* scene = &EmptyScene();
  game::FloatVariable score{"CurrentScore"};
  game::BoolVariable isDead{"IsDead"};
  game::BoolVariable isFlying{"IsFlying"};
  game::GameEvent scoreChanged{"ScoreChanged"};
  engine::TextLabel* label = nullptr;
  engine::Animator* animator = nullptr;
  game::ScoreCounterScript* counter = nullptr;

  ScoreCounterTest() { Build(); }

  // A fresh scene with the counter, its label and its animation.
  void Build() {
    scene = &EmptyScene();
    score.SetValue(12);  // start clears it
    auto& ui = scene->CreateObject("Multiplier");
    label = &ui.AddComponent<engine::TextLabel>();
    label->SetText("old");
    animator = &ui.AddComponent<engine::Animator>(LabelAnimation());
    auto& o = scene->CreateObject("Counter");
    counter = &o.AddComponent<game::ScoreCounterScript>();
    counter->currentScoreVariable = score;
    counter->isDeadVariable = isDead;
    counter->isFlyingVariable = isFlying;
    counter->text = *label;
    counter->textAnimator = *animator;
    counter->mask = 1u << 3;  // replaced on start
  }
  // Starts the counter and runs to 1.5 s after its start, half a second before the first tick.
  void StartCounter() {
    Frames(1);
    Frames(1, 1.5f);
  }
  // One frame of a second: exactly one tick, once started.
  void NextTick() { Frames(1, 1.0f); }

  // A static slab whose top (or bottom, for a ceiling) is at `y`.
  void Slab(float y, bool ceiling = false, int layer = 12) {
    auto& o = scene->CreateObject("Slab");
    o.SetLayer(layer);
    o.transform().SetPosition({0, ceiling ? y + 1 : y - 1, 0});
    engine::BoxColliderDef d;
    d.size = {200, 2};
    o.AddComponent<engine::BoxCollider>(d);
  }
  void PlaceAt(float y) { counter->transform().SetPosition({0, y, 0}); }
  // The multiplier one physics step measures at height `y`.
  int MeasureAt(float y) {
    PlaceAt(y);
    Frames(1);
    return counter->currentMultiplier;
  }
};

TEST_F(ScoreCounterTest, StartClearsTheScoreAndLabelAndTakesTheGroundLayer) {
  Frames(1);
  EXPECT_EQ(score.Value(), 0);
  EXPECT_EQ(label->Text(), "");
  EXPECT_EQ(counter->mask, 4096u);
}

TEST_F(ScoreCounterTest, TheLowerTheFlightTheHigherTheMultiplier) {
  Slab(0);
  isFlying.SetValue(true);
  // Heights well inside each band of the default table (bands end near .345, 1.121, 2.063, 3.306, 5.358).
  const std::vector<std::pair<float, int>> table = {{0.2f, 5}, {0.34f, 5}, {0.36f, 4}, {1.1f, 4}, {1.15f, 3},
                                                    {2.0f, 3}, {2.1f, 2},  {3.3f, 2},  {3.32f, 1}, {5.3f, 1},
                                                    {5.4f, 0}, {9.9f, 0}};
  for (auto [height, multiplier] : table) {
    SCOPED_TRACE(height);
    EXPECT_EQ(MeasureAt(height), multiplier);
  }
}

TEST_F(ScoreCounterTest, HalvesOfTheMultiplierGoToTheEvenNeighbour) {
  Slab(0);
  isFlying.SetValue(true);
  // Halfway up the ray the cube is 0.125: 20 x 0.125 = 2.5 and 28 x 0.125 = 3.5.
  counter->incrementSpeed = 20;
  EXPECT_EQ(MeasureAt(5), 2);
  counter->incrementSpeed = 28;
  EXPECT_EQ(MeasureAt(5), 4);
}

TEST_F(ScoreCounterTest, OnlyTheFlyingLivingCharacterIsMeasured) {
  Slab(0);
  EXPECT_EQ(MeasureAt(0.2f), 0);  // walking
  isFlying.SetValue(true);
  EXPECT_EQ(MeasureAt(0.2f), 5);
  isDead.SetValue(true);
  EXPECT_EQ(MeasureAt(4), 5);  // frozen at death
}

TEST_F(ScoreCounterTest, AnOverhangCountsWhenNoGroundIsInReach) {
  Slab(0);
  Slab(14, true);
  isFlying.SetValue(true);
  EXPECT_EQ(MeasureAt(13), 4);  // 13 above the ground, 1 below the overhang
  // Out of reach both ways: the last value stays.
  EXPECT_EQ(MeasureAt(40), 4);
}

TEST_F(ScoreCounterTest, OnlyTheGroundLayerIsMeasured) {
  Slab(0);
  Slab(2.8f, false, 5);  // just below the counter, on another layer
  isFlying.SetValue(true);
  EXPECT_EQ(MeasureAt(3), 2);
}

// The tick rules, with the measurement set by hand before each tick (not flying, so no physics
// step overwrites it).
TEST_F(ScoreCounterTest, TheTickMovesTheMultiplierInForce) {
  struct Case {
    const char* name;
    std::vector<int> measured;  // before each tick
    std::vector<int> active;    // after each tick
    float score;                // after the last tick
  };
  const std::vector<Case> cases = {
      {"steady x5 counts from the second tick", {5, 5, 5, 5}, {0, 5, 5, 5}, 15},
      {"a climb counts one tick late", {4, 4, 5, 5}, {0, 4, 4, 5}, 13},
      {"a fall counts at once", {5, 5, 2}, {0, 5, 2}, 7},
      {"a climb that falls back never counts", {4, 4, 5, 4}, {0, 4, 4, 4}, 12},
      {"a fall that stays above the multiplier in force changes nothing", {3, 3, 5, 4}, {0, 3, 3, 3}, 9},
      {"a fall to 0", {3, 3, 0}, {0, 3, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    StartCounter();
    for (std::size_t i = 0; i < c.measured.size(); ++i) {
      counter->currentMultiplier = c.measured[i];
      NextTick();
      EXPECT_EQ(counter->activeMultiplier, c.active[i]) << "tick " << i;
    }
    EXPECT_EQ(score.Value(), c.score);
  }
}

TEST_F(ScoreCounterTest, AFlightScoresFromItsSecondTickAndGoesOnAfterDeath) {
  score.onChange = scoreChanged;
  Slab(0);
  PlaceAt(0.2f);
  StartCounter();
  const int raisedAtStart = log.Count(engine::LogLevel::Info, "Event raised! ScoreChanged");
  NextTick();  // walking: nothing to measure
  NextTick();
  EXPECT_EQ(score.Value(), 0);
  EXPECT_EQ(label->Text(), "");

  isFlying.SetValue(true);
  NextTick();  // measures x5, but the previous tick saw 0
  EXPECT_EQ(counter->currentMultiplier, 5);
  EXPECT_EQ(score.Value(), 0);
  NextTick();
  EXPECT_EQ(label->Text(), "x5");
  EXPECT_EQ(label->FontSize(), 60);
  EXPECT_EQ(score.Value(), 5);

  isDead.SetValue(true);
  PlaceAt(8);  // no longer measured
  NextTick();
  NextTick();
  EXPECT_EQ(score.Value(), 15);
  // Every tick assigns the score, adding nothing or not.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Event raised! ScoreChanged") - raisedAtStart, 6);
}

TEST_F(ScoreCounterTest, TheLabelShowsTheMultiplierInForceAndHidesAtZero) {
  StartCounter();
  counter->currentMultiplier = 1;
  NextTick();
  NextTick();
  EXPECT_EQ(label->Text(), "x1");
  EXPECT_EQ(label->FontSize(), 20);
  EXPECT_TRUE(animator->GetBool("TextOn"));
  EXPECT_TRUE(animator->IsTriggerSet("ChangeTextTrigger"));

  // A rise not yet in force, then a fall back to the multiplier in force: the label is left alone.
  animator->ResetTrigger("ChangeTextTrigger");
  for (int measured : {2, 1}) {
    counter->currentMultiplier = measured;
    NextTick();
    EXPECT_FALSE(animator->IsTriggerSet("ChangeTextTrigger")) << measured;
  }
  EXPECT_EQ(label->Text(), "x1");

  counter->currentMultiplier = 0;
  NextTick();
  EXPECT_EQ(label->Text(), "");
  EXPECT_EQ(label->FontSize(), 10);
  EXPECT_FALSE(animator->GetBool("TextOn"));
  EXPECT_TRUE(animator->IsTriggerSet("ChangeTextTrigger"));

}

}  // namespace
