// The tutorial's guide: each hint stays until the player has done what it asks, and the tutorial
// ends after the praise, or at once when the run ends after the last lesson.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TextLabel.h"
#include "game/scenes/TutorialGuide.h"
#include "tests/support/EngineTest.h"

namespace {

using Step = game::TutorialGuide::Step;
using Status = game::PlayerController::PlayerStatus;

class TutorialGuideTest : public testsupport::EngineTest {
 protected:
  game::TutorialGuide* guide = nullptr;
  game::PlayerController* player = nullptr;
  game::ControlsManager* controls = nullptr;
  engine::TextLabel* label = nullptr;
  int finished = 0;

  TutorialGuideTest() {
    LoadScene("Tutorial", [this](engine::Scene& s) {
      // The character and its controls only as the guide reads them: their own hooks stay off.
      auto& body = s.CreateObject("Character");
      player = &body.AddComponent<game::PlayerController>();
      controls = &body.AddComponent<game::ControlsManager>();
      player->SetEnabled(false);
      controls->SetEnabled(false);
      auto& hint = s.CreateObject("Hint");
      label = &hint.AddComponent<engine::TextLabel>();
      auto& text = hint.AddComponent<game::LocalisedText>();
      text.key = "hint.walk";
      guide = &s.CreateObject("Guide").AddComponent<game::TutorialGuide>();
      guide->player = *player;
      guide->controls = *controls;
      guide->hint = text;
      guide->keys = {"hint.walk", "hint.jump", "hint.stretch", "hint.shorten", "hint.done"};
      guide->onFinished.Wire([this] { ++finished; });
    });
    Frames(1, 0.1f);
  }
  // Frames of 0.1 s.
  void Seconds(float s) { Frames(static_cast<int>(s * 10 + 0.5f), 0.1f); }
};

TEST_F(TutorialGuideTest, EachHintWaitsForWhatItAsksThenThePraiseEndsIt) {
  EXPECT_EQ(label->Text(), "hint.walk");
  controls->Horizontal = 1;
  Seconds(0.3f);
  controls->Horizontal = 0;
  Seconds(1);
  EXPECT_EQ(guide->CurrentStep(), Step::Walk) << "half a walk is not enough";
  controls->Horizontal = -1;  // either way counts
  Seconds(0.4f);
  EXPECT_EQ(guide->CurrentStep(), Step::Jump);
  EXPECT_EQ(label->Text(), "hint.jump");

  player->currentPlayerStatus = Status::Jumping;
  Seconds(0.5f);
  EXPECT_EQ(guide->CurrentStep(), Step::Jump) << "not in the air yet";
  player->currentPlayerStatus = Status::Flying;
  Seconds(0.1f);
  EXPECT_EQ(guide->CurrentStep(), Step::Stretch);

  controls->Vertical = -1;  // shortening first does not count as stretching
  Seconds(1);
  EXPECT_EQ(guide->CurrentStep(), Step::Stretch);
  controls->Vertical = 1;
  Seconds(0.7f);
  EXPECT_EQ(guide->CurrentStep(), Step::Shorten);
  EXPECT_EQ(label->Text(), "hint.shorten");
  Seconds(1);
  EXPECT_EQ(guide->CurrentStep(), Step::Shorten);
  controls->Vertical = -1;
  Seconds(0.7f);
  EXPECT_EQ(guide->CurrentStep(), Step::Done);
  EXPECT_EQ(label->Text(), "hint.done");

  Seconds(2.3f);
  EXPECT_EQ(finished, 0);
  Seconds(0.3f);
  EXPECT_EQ(finished, 1);
  Seconds(3);
  guide->PlayerDied();
  EXPECT_EQ(finished, 1) << "done once";
}

TEST_F(TutorialGuideTest, AJumpSkipsTheWalkAndOnlyACrashAfterTheLastLessonEndsIt) {
  player->currentPlayerStatus = Status::Flying;
  Seconds(0.2f);
  EXPECT_EQ(guide->CurrentStep(), Step::Stretch);
  guide->PlayerDied();  // the scene starts over instead
  EXPECT_EQ(finished, 0);

  controls->Vertical = 1;
  Seconds(0.7f);
  controls->Vertical = -1;
  Seconds(0.7f);
  ASSERT_EQ(guide->CurrentStep(), Step::Done);
  guide->PlayerDied();
  EXPECT_EQ(finished, 1) << "at once: the menu's fade must beat the scene's restart";
}

}  // namespace
