// Steering is a skill one can read and learn: Up and Down do what they look like, pulsing the
// control never drops the character into a nose-dive, and steering well flies far farther than
// holding Up or letting go.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/content/character/FlightRuns.h"

namespace {

// The frame of a flight at game time t.
const flights::Sample& At(const flights::Flight& f, double t) {
  auto it = std::find_if(f.samples.begin(), f.samples.end(), [t](const flights::Sample& s) { return s.t >= t; });
  return it == f.samples.end() ? f.samples.back() : *it;
}

TEST(SteeringTest, UpPitchesUpClimbsAndSlowsAndDownTheOpposite) {
  constexpr double FROM = 3.0, TO = 3.6;  // in the glide
  const flights::Flight none = flights::Fly({});
  ASSERT_TRUE(At(none, FROM).flying);
  struct Case {
    const char* name;
    float control, sign;
  } cases[] = {{"Up", 1, 1}, {"Down", -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const flights::Flight f =
        flights::Fly({.vertical = [&](double t) { return t >= FROM && t < TO ? c.control : 0.0f; }});
    const flights::Sample& a = At(f, TO);
    const flights::Sample& b = At(none, TO);
    EXPECT_GT((a.attitude - b.attitude) * c.sign, 3) << "the nose";
    EXPECT_GT((a.pathAngle - b.pathAngle) * c.sign, 3) << "the path";
    EXPECT_LT((a.speed - b.speed) * c.sign, 0) << "the speed";
    EXPECT_GT(std::fabs(a.elbow - b.elbow), 2) << "the front wing's arm, visibly";
  }
}

TEST(SteeringTest, PulsingTheControlNeverNoseDives) {
  for (double period : {0.5, 1.0, 2.0}) {
    for (bool startUp : {true, false}) {
      SCOPED_TRACE(testing::Message() << "Up " << period << " s on, " << period << " s off, starting "
                                      << (startUp ? "on" : "off"));
      const flights::Flight f = flights::Fly({.vertical = flights::Pulses(period, startUp)});
      float steepest = 0;
      for (const flights::Sample& s : f.samples)
        if (s.flying && s.t > 2.2) steepest = std::min(steepest, s.pathAngle);  // after the switch settles
      EXPECT_GT(steepest, -45) << "degrees below the horizon";
      EXPECT_EQ(f.run.ending, game::RunLog::CRASH);
    }
  }
}

TEST(SteeringTest, SteeringFliesFartherThanHoldingUpOrLettingGo) {
  const float none = flights::Fly({}).run.distance;
  const float up = flights::Fly({.vertical = [](double t) { return t >= 2.0 ? 1.0f : 0.0f; }}).run.distance;
  const float steered = flights::Fly({.vertical = nullptr, .autopilot = true}).run.distance;
  EXPECT_GE(steered, 1.25f * up) << "held Up: " << up;
  EXPECT_GE(steered, 1.5f * none) << "no input: " << none;
}

}  // namespace
