// The pause of a play scene: the clock stops (a falling body stays where it is, game time stands
// still), what must not act is switched off, the menu's panel shows; every way of pausing toggles
// at most once a frame; a finished run cannot be paused; a scene left while paused leaves the clock
// running.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/physics/RigidBody.h"
#include "game/ui/GamePause.h"
#include "game/ui/PauseMenuScript.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Time;

class Counter : public engine::Component {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};

class GamePauseTest : public testsupport::GameTest {
 protected:
  GamePauseTest() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back({.name = "open", .type = engine::AnimatorParameterType::Bool});
    controller->states.emplace_back().name = "Closed";
    auto& m = scene->CreateObject("PauseMenu");
    anim = &m.AddComponent<engine::Animator>(controller);
    menu = &m.AddComponent<game::PauseMenuScript>();
    panel = &scene->CreateObject("PausePanel", &m);
    panel->SetActive(false);
    menu->mainPanel = *panel;
    pause = &scene->CreateObject("Pause").AddComponent<game::GamePause>();
    pause->menu = *menu;
    frozen = &scene->CreateObject("Player").AddComponent<Counter>();
    pause->frozen.emplace_back(*frozen);
    auto& b = scene->CreateObject("Body");
    body = &b.AddComponent<engine::RigidBody>();
    pause->OnPaused.Wire([this] { ++paused; });
    pause->OnResumed.Wire([this] { ++resumed; });
    Frames(1);
  }
  ~GamePauseTest() override {
    Time::SetTimeScale(1);
    engine::Input::Reset();
  }
  void Press() {
    engine::Input::PressButton(engine::button::PAUSE);
    Frames(1);
    engine::Input::NewFrame();
  }

  engine::Scene* scene = &EmptyScene();
  engine::Animator* anim = nullptr;
  game::PauseMenuScript* menu = nullptr;
  engine::GameObject* panel = nullptr;
  game::GamePause* pause = nullptr;
  Counter* frozen = nullptr;
  engine::RigidBody* body = nullptr;
  int paused = 0, resumed = 0;
};

TEST_F(GamePauseTest, PausingStopsTheClockAndTheFrozenAndShowsThePanelUntilResumed) {
  pause->Pause();
  const float since = Time::SinceStart(), y = body->Position().y;
  const int frames = frozen->frames;
  Frames(30);
  EXPECT_TRUE(pause->IsPaused());
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_EQ(Time::SinceStart(), since);
  EXPECT_EQ(body->Position().y, y) << "nothing falls while paused";
  EXPECT_EQ(frozen->frames, frames);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(anim->GetBool("open"));
  EXPECT_EQ(paused, 1);

  pause->Resume();
  Frames(5);
  EXPECT_FALSE(pause->IsPaused());
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_GT(Time::SinceStart(), since);
  EXPECT_LT(body->Position().y, y);
  EXPECT_EQ(frozen->frames, frames + 5);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(anim->GetBool("open"));
  EXPECT_EQ(resumed, 1);
}

TEST_F(GamePauseTest, TheKeyTogglesOnceAFrameAndNotWhileTextIsTyped) {
  Press();
  EXPECT_TRUE(pause->IsPaused());
  Press();
  EXPECT_FALSE(pause->IsPaused());

  // A button that is also the key (the start button submits the selected Resume): one toggle.
  engine::Input::PressButton(engine::button::PAUSE);
  pause->Toggle();
  Frames(1);
  EXPECT_TRUE(pause->IsPaused());
  engine::Input::NewFrame();
  pause->Resume();

  engine::Input::SetTextInputActive(true);
  Press();
  EXPECT_FALSE(pause->IsPaused()) << "a P typed into a name is a letter";
}

TEST_F(GamePauseTest, AFinishedRunCannotPauseButAPausedOneResumes) {
  pause->Pause();
  pause->Forbid();
  pause->Toggle();
  EXPECT_FALSE(pause->IsPaused());
  Frames(1);
  pause->Toggle();
  EXPECT_FALSE(pause->IsPaused());
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_EQ(paused, 1);
}

TEST_F(GamePauseTest, ASwitchedOffComponentStaysOffAndLeavingWhilePausedRestartsTheClock) {
  frozen->SetEnabled(false);
  pause->Pause();
  pause->Resume();
  EXPECT_FALSE(frozen->Enabled()) << "only what the pause switched off comes back on";

  pause->Pause();
  EmptyScene();  // the scene is left while paused
  EXPECT_EQ(Time::TimeScale(), 1);
}

}  // namespace
