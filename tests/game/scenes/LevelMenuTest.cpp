// The level list's buttons, the level title, the one-time tutorial and the scene-list asset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/data/IntVariable.h"
#include "game/data/LevelContainerSO.h"
#include "game/scenes/JumpLevelNameScript.h"
#include "game/scenes/LoadTutorial.h"
#include "game/scenes/MenuLevelButton.h"
#include "game/scenes/ScenesData.h"
#include "tests/game/localisation/TestTable.h"
#include "tests/support/EngineTest.h"

namespace {

// Builds menu objects by hand, runs a frame or more and reads back what the components made of
// their data: star colours, button state, label text or the scenes loaded. The level, the star
// total and the scene list are plain data objects held by the fixtures, so a test sets them first,
// then creates the component and lets a frame pass. Scene changes take several frames, and the
// tests on them compare the list of loaded scene names.
const engine::Color GREY{0.5f, 0.5f, 0.5f, 1};
const engine::Color GOLD{1, 0.8f, 0.1f, 1};

class LevelMenuTest : public testsupport::EngineTest {
 protected:
  engine::Scene* scene = &EmptyScene();
  game::LevelSO level{"Level1"};
  game::IntVariable totalStars{"TotalStars"};

  // Points at components that the scene owns, so it is good only as long as that scene stays
  // loaded.
  struct LevelButton {
    engine::Button* button;
    std::vector<engine::Image*> stars;
    // Counts exact matches with GOLD, each comparison adding 0 or 1.
    int Coloured() const {
      int n = 0;
      for (auto* s : stars) n += s->color == GOLD;
      return n;
    }
  };
  // The button starts non-interactable and the stars grey, so an unlocked button or a gold star is
  // the component's work. Without a level the rest is still wired, which isolates that one gap.
  LevelButton MakeButton(bool withLevel = true) {
    auto& o = scene->CreateObject("LevelButton");
    LevelButton out{&o.AddComponent<engine::Button>(), {}};
    out.button->interactable = false;
    auto& b = o.AddComponent<game::MenuLevelButton>();
    if (withLevel) b.level = level;
    b.TotalStars = totalStars;
    b.activeStarColor = GOLD;
    for (int i = 0; i < 3; ++i) {
      auto& star = scene->CreateObject("Star" + std::to_string(i), &o).AddComponent<engine::Image>();
      star.color = GREY;
      b.stars[static_cast<std::size_t>(i)] = star;
      out.stars.push_back(&star);
    }
    return out;
  }
  // Names come in the order the scene manager lists them, and that order is part of the
  // comparisons.
  std::vector<std::string> Loaded() {
    std::vector<std::string> out;
    for (auto& s : E().Scenes().LoadedScenes()) out.push_back(s->Name());
    return out;
  }
};

TEST_F(LevelMenuTest, ALevelButtonColoursTheStarsItsResultEarned) {
  // The limits are inclusive: 0.19 earns nothing and 0.2 the first star, 0.99 stays at two and 1.0
  // gives the third. Results above 1 still give three.
  const std::pair<float, int> cases[] = {{0, 0}, {0.19f, 0}, {0.2f, 1}, {0.5f, 2}, {0.99f, 2}, {1.0f, 3}, {1.4f, 3}};
  for (auto [highscore, coloured] : cases) {
    level.highscore = highscore;
    LevelButton b = MakeButton();
    Frames(1);
    EXPECT_EQ(b.Coloured(), coloured) << "highscore " << highscore;
    // Stars fill from the front. At 0.5 two are gold and this loop finds index 2 grey, so the gold
    // ones must be 0 and 1.
    for (int i = coloured; i < 3; ++i) EXPECT_EQ(b.stars[static_cast<std::size_t>(i)]->color, GREY);
  }
}

TEST_F(LevelMenuTest, ALevelUnlocksWhenTheTotalOfStarsReachesWhatItRequires) {
  struct Case {
    int required, total;
    bool playable;
  };
  // Reaching the requirement exactly is enough (4 of 4); one star short (4 of 5) keeps the level
  // locked.
  const Case cases[] = {{0, 0, true}, {4, 4, true}, {5, 4, false}, {3, 9, true}};
  for (const auto& c : cases) {
    level.requiredStars = c.required;
    totalStars.SetValue(c.total);
    LevelButton b = MakeButton();
    Frames(1);
    EXPECT_EQ(b.button->interactable, c.playable) << c.required << " of " << c.total;
  }
}

TEST_F(LevelMenuTest, AButtonWithoutItsLevelWarnsAndStaysAsBuilt) {
  LevelButton b = MakeButton(false);
  Frames(1);
  EXPECT_FALSE(b.button->interactable);
  EXPECT_EQ(b.Coloured(), 0);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.Entries()[0].text, "level not assigned");
  EXPECT_EQ(log.Entries()[0].context, "LevelButton");
}

TEST_F(LevelMenuTest, TheLevelTitleNamesTheCurrentLevelElseItsOwnLevel) {
  testsupport::TestLocalisationTable table(
      "\"Key\",\"en\",\"es\"\n\"level.1.title\",\"First\",\"Primero\"\n\"level.2.title\",\"Second\",\"Segundo\"\n");
  game::LevelSO other{"Level2"};
  level.description = "level.1.title";
  other.description = "level.2.title";
  game::LevelContainerSO container{"LevelContainer"};
  container.levels = {level, other};
  // Differs from the level given to the title below, so the text tells which of the two sources
  // was used.
  container.currentLevel = other;

  // Creates a fresh title for each combination. The preset text "as built" reveals when the
  // component left the label alone.
  auto title = [&](game::LevelContainerSO* c, game::LevelSO* l) {
    auto& o = scene->CreateObject("Title");
    auto& label = o.AddComponent<engine::TextLabel>();
    label.SetText("as built");
    auto& t = o.AddComponent<game::JumpLevelNameScript>();
    t.LevelContainer = c;
    t.Level = l;
    Frames(1);
    return label.Text();
  };
  EXPECT_EQ(title(&container, &level), "Segundo");  // the catalogue comes first
  EXPECT_EQ(title(nullptr, &level), "Primero");
  EXPECT_EQ(title(nullptr, nullptr), "as built");
  // A catalogue without a current level does not fall back to the title's own level: the label
  // stays untouched.
  container.currentLevel = nullptr;
  EXPECT_EQ(title(&container, &level), "as built");
}

TEST_F(LevelMenuTest, TheTutorialIsForcedOnceOnAFreshInstallation) {
  E().Scenes().Register(1, "1MainMenu", [](engine::Scene& s) { s.CreateObject("Redirect").AddComponent<game::LoadTutorial>(); });
  E().Scenes().Register(5, "5Tutorial", [](engine::Scene& s) { s.CreateObject("Guide"); });
  E().Scenes().LoadScene("1MainMenu");
  Frames(1);
  // The flag is stored in the first frame, before the tutorial scene has replaced the menu.
  EXPECT_EQ(engine::Prefs::GetInt("TutorialShown"), 1);
  Frames(1);
  EXPECT_EQ(Loaded(), std::vector<std::string>{"5Tutorial"});

  // With the flag stored the menu stays. Three frames are more than the two the redirect took
  // above, so a repeated one would show.
  for (int run = 0; run < 2; ++run) {
    E().Scenes().LoadScene("1MainMenu");
    Frames(3);
    EXPECT_EQ(Loaded(), std::vector<std::string>{"1MainMenu"});
  }
  EXPECT_EQ(engine::Prefs::GetInt("TutorialShown"), 1);
}

// Registers five scenes but lists only A and B as levels, so index 2 is the first one past the
// end. The index starts at 1 to make a reset to 0 visible.
class ScenesDataTest : public LevelMenuTest {
 protected:
  game::ScenesData data{"SceneManager"};
  ScenesDataTest() {
    int position = 10;
    for (const char* name : {"A", "B", "_Canvas", "_Player1", "_LevelX1"})
      E().Scenes().Register(position++, name, [](engine::Scene& s) { s.CreateObject("Thing"); });
    data.levels = {"A", "B"};
    data.currentLevelIndex = 1;
  }
};

TEST_F(ScenesDataTest, LoadsByIndexInTheBackgroundAndRemembersTheIndex) {
  data.LoadLevelWithIndex(1);
  EXPECT_EQ(data.currentLevelIndex, 1);
  Frames(3);
  EXPECT_EQ(Loaded(), std::vector<std::string>{"B"});
  // Changed by hand to show that a restart goes by the stored index and not by the scene now
  // loaded, which is B.
  data.currentLevelIndex = 0;
  data.RestartLevel();
  Frames(3);
  EXPECT_EQ(Loaded(), std::vector<std::string>{"A"});
}

TEST_F(ScenesDataTest, AnIndexOutsideTheListLoadsNothingAndResetsTheIndex) {
  for (int index : {2, -1}) {
    // Both loaders have the same signature, so a member pointer runs them through identical
    // checks.
    for (void (game::ScenesData::*load)(int) : {&game::ScenesData::LoadLevelWithIndex, &game::ScenesData::LoadLevel}) {
      // Set back to 1 each time, otherwise the 0 left by the previous pass would satisfy the
      // check.
      data.currentLevelIndex = 1;
      (data.*load)(index);
      Frames(3);
      EXPECT_EQ(data.currentLevelIndex, 0) << index;
      // "Test" is the scene that was loaded from the start, so nothing has replaced it.
      EXPECT_EQ(Loaded(), std::vector<std::string>{"Test"}) << index;
    }
  }
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ScenesDataTest, LoadLevelLoadsTheThreeFixedScenesWhateverTheIndex) {
  // Index 1 stands for B in the list, yet B is not among the loaded scenes; the index is merely
  // remembered.
  data.LoadLevel(1);
  EXPECT_EQ(data.currentLevelIndex, 1);
  Frames(3);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"_Canvas", "_Player1", "_LevelX1"}));
}

}  // namespace
