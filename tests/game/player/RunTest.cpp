// A sandbox run's own pieces: the press that starts it, the distance read-out and the restart
// after a death.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/TextLabel.h"
#include "game/player/DistanceLabel.h"
#include "game/player/RestartAfterDeath.h"
#include "game/player/StartOnPress.h"
#include "tests/support/GameTest.h"

namespace {

// Exercises three small components by feeding them input, positions or elapsed time and then
// running frames. Each works from a state it takes once: the prompt fires a single time, the
// read-out keeps its starting point and the restart keeps the time of the first death. Frames must
// therefore run before the first change as well as after it.
class RunTest : public testsupport::GameTest {};

TEST_F(RunTest, SpaceOrSubmitStartsOnceAndNothingElseDoes) {
  struct Case {
    const char* name;
    void (*press)();
    int starts;
  } cases[] = {
      {"space", [] { engine::Input::SetKey(engine::Key::Space, true); }, 1},
      {"submit", [] { engine::Input::PressButton("Submit"); }, 1},
      {"another key", [] { engine::Input::SetKey(engine::Key::A, true); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& start = EmptyScene().CreateObject("Prompt").AddComponent<game::StartOnPress>();
    int starts = 0;
    start.onPress.Wire([&starts] { ++starts; });
    Frames(1);
    c.press();
    Frames(1);
    // Releases the input, so that the next press counts as a new one and not as a key still held.
    engine::Input::Reset();
    c.press();  // a second press: the prompt has done its work
    Frames(1);
    engine::Input::Reset();
    EXPECT_EQ(starts, c.starts);
  }
}

TEST_F(RunTest, TheDistanceReadOutRoundsToATenthAndKeepsItsSign) {
  // A value that rounds to zero loses its sign: -0.04 reads "0.0 m", while -0.4 keeps its minus.
  struct Case {
    float metres;
    const char* text;
  } cases[] = {{0, "0.0 m"},      {12.34f, "12.3 m"}, {12.36f, "12.4 m"}, {-0.4f, "-0.4 m"},
               {-0.04f, "0.0 m"}, {-1.26f, "-1.3 m"}, {250, "250.0 m"}};
  for (const Case& c : cases) EXPECT_EQ(game::DistanceLabel::Text(c.metres), c.text) << c.metres;

  // It measures from where the target stood when it started.
  auto& scene = EmptyScene();
  auto& body = scene.CreateObject("Body");
  body.transform().SetPosition({5, 1, 0});
  auto& o = scene.CreateObject("Hud");
  auto& label = o.AddComponent<engine::TextLabel>();
  auto& distance = o.AddComponent<game::DistanceLabel>();
  distance.target = body;
  distance.label = label;
  // This frame fixes the starting point at x = 5, so it has to run before the body moves.
  Frames(1);
  EXPECT_EQ(label.Text(), "0.0 m");
  // Only x counts: 3.5 - 5 gives -1.5, and the rise from 1 to 4 leaves no trace.
  body.transform().SetPosition({3.5f, 4, 0});
  Frames(1);
  EXPECT_EQ(label.Text(), "-1.5 m");
}

TEST_F(RunTest, ADeathRestartsTheSceneOnceAfterTheDelay) {
  int builds = 0;
  LoadScene("Run", [&builds](engine::Scene& s) {
    ++builds;
    auto& restart = s.CreateObject("Director").AddComponent<game::RestartAfterDeath>();
    restart.scene = "Run";
    restart.delay = 1;
  });
  ASSERT_EQ(builds, 1);
  auto* restart = E().Scenes().ActiveScene()->Find("Director")->GetComponent<game::RestartAfterDeath>();
  restart->PlayerDied();
  // 0.8 s, still short of the delay of 1.
  Frames(4, 0.2f);
  restart->PlayerDied();  // a later death of the same run: no second load
  EXPECT_EQ(builds, 1);
  // Now 1.2 s after the first death but 0.4 s after the second, so a load here shows that the
  // later death did not restart the wait. `restart` belongs to the replaced scene afterwards.
  Frames(2, 0.2f);
  EXPECT_EQ(builds, 2) << "loaded again a second after the first death";
  // Two more seconds, long enough for a load from the second death to show up.
  Frames(10, 0.2f);
  EXPECT_EQ(builds, 2);
}

}  // namespace
