// The pause menu, the restart button's swap, popup texts and shown/hidden toggles.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/data/FloatVariable.h"
#include "game/ui/PauseMenuScript.h"
#include "game/ui/PopupTextScript.h"
#include "game/ui/RestartButtonScript.h"
#include "game/ui/ToggleActive.h"
#include "tests/game/localisation/TestTable.h"
#include "tests/support/GameTest.h"

namespace {

// Runs the level screen's scripts on small object trees in an empty scene and checks what they
// leave behind: an animator flag, label texts, click counts, active flags and log entries. The
// tests call the scripts' methods directly and run a frame where start-up matters. References such
// as mainPanel or scoreVariable are set before the frame or call that relies on them.
class LevelScreenTest : public testsupport::GameTest {
 protected:
  engine::Scene* scene = &EmptyScene();
};

TEST_F(LevelScreenTest, PauseToggleFlipsOpenAndTwiceReturnsIt) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->parameters.push_back({.name = "open", .type = engine::AnimatorParameterType::Bool});
  controller->states.emplace_back().name = "Closed";
  auto& o = scene->CreateObject("PauseMenu");
  auto& anim = o.AddComponent<engine::Animator>(controller);
  auto& menu = o.AddComponent<game::PauseMenuScript>();
  auto& panel = scene->CreateObject("MainPanel", &o);
  panel.SetActive(false);
  // Must be set before the first frame, because the start check logs a warning for a missing panel
  // and the log is expected to stay empty.
  menu.mainPanel = panel;
  Frames(1);
  EXPECT_TRUE(log.Entries().empty());

  menu.Toggle();
  EXPECT_TRUE(anim.GetBool("open"));
  menu.Toggle();
  EXPECT_FALSE(anim.GetBool("open"));
  menu.ResetMenu();
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);  // pausing shows a panel, it does not stop the clock
}

TEST_F(LevelScreenTest, APauseMenuWithoutItsPanelWarnsOnStart) {
  scene->CreateObject("PauseMenu").AddComponent<game::PauseMenuScript>();
  Frames(1);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.Entries()[0].text, "mainPanel not assigned");
  EXPECT_EQ(log.Entries()[0].context, "PauseMenu");
}

TEST_F(LevelScreenTest, TheRestartButtonTurnsIntoTheNextButtonOnlyAtAFullScore) {
  // The caption expected at a full score is the "es" text, so showing the raw key or the English
  // column would fail.
  testsupport::TestLocalisationTable table("\"Key\",\"en\",\"es\"\n\"level.next\",\"Next level\",\"Siguiente nivel\"\n");
  game::FloatVariable score{"CurrentScore"};
  auto& o = scene->CreateObject("Restart");
  auto& button = o.AddComponent<engine::Button>();
  auto& label = scene->CreateObject("Caption", &o).AddComponent<engine::TextLabel>();
  label.SetText("Restart");
  int restarts = 0, nexts = 0;
  // The restart handler sits on the button before the script exists, so the counters show whether
  // a later click still reaches it.
  button.onClick.Wire([&] { ++restarts; });
  auto& r = o.AddComponent<game::RestartButtonScript>();
  r.scoreVariable = score;
  r.key = "level.next";
  r.btnEvt.Wire([&] { ++nexts; });

  // Just under full: a score rounded to 1 would already swap the button here.
  score.SetValue(0.99f);
  r.UpdateButton();
  button.onClick.Invoke();
  EXPECT_EQ(label.Text(), "Restart");
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(nexts, 0);

  score.SetValue(1.0f);
  r.UpdateButton();
  button.onClick.Invoke();
  EXPECT_EQ(label.Text(), "Siguiente nivel");
  // Still 1 after the second click: btnEvt has taken the place of the restart handler and does not
  // run beside it.
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(nexts, 1);
  // The test never sets btn and runs no frame, so the script has to find the button on its own
  // object without waiting for one.
  EXPECT_EQ(r.btn, &button);
}

TEST_F(LevelScreenTest, APopupTakesItsTextEvenBeforeItHasStarted) {
  auto& o = scene->CreateObject("Popup");
  auto& label = o.AddComponent<engine::TextLabel>();
  auto& popup = o.AddComponent<game::PopupTextScript>();
  // No frame has run yet, so the label must be found by the call itself and not by start-up.
  popup.SetText("The ad could not be shown.");
  EXPECT_EQ(label.Text(), "The ad could not be shown.");
  Frames(1);
  popup.SetText("Again");
  EXPECT_EQ(label.Text(), "Again");
}

TEST_F(LevelScreenTest, ToggleActiveGoesByTheHierarchyNotTheOwnFlag) {
  auto& parent = scene->CreateObject("Panel");
  auto& child = scene->CreateObject("Child", &parent);
  auto& t = scene->CreateObject("Switch").AddComponent<game::ToggleActive>();
  t.objectToToggle = child;
  t.Toggle();
  EXPECT_FALSE(child.ActiveSelf());
  t.Toggle();
  EXPECT_TRUE(child.ActiveSelf());

  parent.SetActive(false);
  child.SetActive(false);
  t.Toggle();
  EXPECT_TRUE(child.ActiveSelf());  // its own flag on, still hidden with its parent
  EXPECT_FALSE(child.ActiveInHierarchy());
  // A toggle going by the child's own flag would switch it off here, since the call before turned
  // that flag on.
  t.Toggle();
  EXPECT_TRUE(child.ActiveSelf());  // still not active in the hierarchy, so it is switched on again
}

}  // namespace
