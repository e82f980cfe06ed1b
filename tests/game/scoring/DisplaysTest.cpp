// The score displays: whole points and percentages (halves to even), the best of a level or of
// the endless mode, the stars, the easing progress bar and integer labels.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/data/FloatVariable.h"
#include "game/data/IntVariable.h"
#include "game/data/LevelContainerSO.h"
#include "game/scoring/CurrentScoreScript.h"
#include "game/scoring/EndlessScoreTextScript.h"
#include "game/scoring/HighscoreScript.h"
#include "game/scoring/ProgressBarScript.h"
#include "game/scoring/ScoreNumbers.h"
#include "game/scoring/ShowTextOf.h"
#include "game/scoring/ShowTextOfInteger.h"
#include "game/scoring/StarsScript.h"
#include "tests/support/EngineTest.h"

using game::ScoreNumbers;

namespace {

TEST(ScoreNumbersTest, WholeNumbersAndPercentagesRoundHalvesToEven) {
  // Halves go to the even neighbour: 249.5 and 250.5 both give 250. The rounding of -0.4 must not
  // leave a sign on the zero. Floats are 8192 apart at the size of the last value, so its text
  // shows the nearest one.
  const std::vector<std::pair<float, std::string>> whole = {
      {250, "250"}, {249.5f, "250"}, {250.5f, "250"}, {12.5f, "12"}, {3.5f, "4"},  {2.4f, "2"},
      {-3.5f, "-4"}, {-0.4f, "0"},   {0, "0"},        {1e9f, "1000000000"}, {123456789012.0f, "123456790528"}};
  for (auto& [v, text] : whole) EXPECT_EQ(ScoreNumbers::WholeNumber(v), text) << v;
  // 0.015f is stored a little below 0.015, so a product with 100 kept in double would stay under
  // 1.5 and give 1%. Rounded to float it is 1.5, which goes to the even 2.
  const std::vector<std::pair<float, std::string>> percent = {
      {0.005f, "0%"}, {0.015f, "2%"}, {1, "100%"}, {0.456f, "46%"}, {0, "0%"}, {1.234f, "123%"}, {-0.2f, "-20%"}};
  for (auto& [v, text] : percent) EXPECT_EQ(ScoreNumbers::Percentage(v), text) << v;
}

// Casting a NaN or an out-of-range float to an integer is undefined in C++, so both conversions
// must settle those inputs first: NaN becomes 0 and the others stop at the nearest limit.
TEST(ScoreNumbersTest, IntegerConversionsStayInRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::int32_t max = std::numeric_limits<std::int32_t>::max(), min = std::numeric_limits<std::int32_t>::min();
  // Truncation goes towards zero, so -1.7 gives -1. The last input is exactly the lower limit and
  // must pass through unchanged.
  const std::vector<std::pair<float, std::int32_t>> truncated = {
      {450.6f, 450}, {-1.7f, -1}, {0.99f, 0}, {nan, 0}, {3e9f, max}, {-3e9f, min}, {-2147483648.0f, min}};
  for (auto [v, i] : truncated) EXPECT_EQ(ScoreNumbers::TruncateToInt(v), i) << v;
  const std::vector<std::pair<float, std::int32_t>> rounded = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {nan, 0}, {1e10f, max}};
  for (auto [v, i] : rounded) EXPECT_EQ(ScoreNumbers::RoundToInt(v), i) << v;
}

class DisplaysTest : public testsupport::EngineTest {
 protected:
  engine::Scene* scene = &EmptyScene();
  game::FloatVariable value{"Value"};

  // A display with a label on its own object, set up before its start.
  template <class T>
  T& WithLabel(engine::TextLabel*& label) {
    auto& o = scene->CreateObject("Display");
    label = &o.AddComponent<engine::TextLabel>();
    // A marker text: a display with nothing to show must leave it alone, which differs visibly
    // from writing an empty text or a zero.
    label->SetText("editor text");
    return o.AddComponent<T>();
  }
};

TEST_F(DisplaysTest, OnDemandScoreKeepsTheValueOfItsLastRefresh) {
  engine::TextLabel* label = nullptr;
  auto& d = WithLabel<game::CurrentScoreScript>(label);
  d.CurrentScoreSO = value;
  value.SetValue(249.5f);
  Frames(1);
  EXPECT_EQ(label->Text(), "250");
  value.SetValue(250.5f);
  Frames(3);
  EXPECT_EQ(label->Text(), "250");
  value.SetValue(251.5f);
  d.UpdateText();
  EXPECT_EQ(label->Text(), "252");

  // Without a variable the first frame must neither fail nor touch the label.
  engine::TextLabel* unwired = nullptr;
  WithLabel<game::CurrentScoreScript>(unwired);
  Frames(1);
  EXPECT_EQ(unwired->Text(), "editor text");
}

TEST_F(DisplaysTest, EachFrameDisplaysFollowTheirVariable) {
  game::IntVariable money{"Money"};
  engine::TextLabel *points = nullptr, *percent = nullptr, *integer = nullptr;
  // Points and percentage read the same variable, so one value checks both formats: 12.5 is 12
  // points and 1250%.
  WithLabel<game::EndlessScoreTextScript>(points).floatVariable = value;
  WithLabel<game::ShowTextOf>(percent).variable = value;
  WithLabel<game::ShowTextOfInteger>(integer).variable = money;
  const std::vector<std::tuple<float, int, std::string, std::string, std::string>> frames = {
      {12.5f, 1200, "12", "1250%", "1200"}, {0.456f, -5, "0", "46%", "-5"}, {0.015f, 0, "0", "2%", "0"}};
  for (auto& [v, m, p, pc, i] : frames) {
    value.SetValue(v);
    money.SetValue(m);
    Frames(1);
    EXPECT_EQ(points->Text(), p);
    EXPECT_EQ(percent->Text(), pc);
    EXPECT_EQ(integer->Text(), i);
  }
}

TEST_F(DisplaysTest, HighscoreShowsTheLevelBestAsAPercentageElseThePoints) {
  game::LevelSO level{"Level1"};
  game::LevelContainerSO container{"LevelContainer"};
  container.currentLevel = level;
  engine::TextLabel *levelLabel = nullptr, *endlessLabel = nullptr, *bothLabel = nullptr, *noneLabel = nullptr;
  WithLabel<game::HighscoreScript>(levelLabel).LevelContainer = container;
  WithLabel<game::HighscoreScript>(endlessLabel).highscoreVariable = value;
  // With both sources wired the level's best wins; 450 would appear here if the variable came
  // first.
  auto& both = WithLabel<game::HighscoreScript>(bothLabel);
  both.LevelContainer = container;
  both.highscoreVariable = value;
  WithLabel<game::HighscoreScript>(noneLabel);
  // A tiny best still overwrites the marker text: 0.005 is half a percent, and the half goes to
  // the even 0.
  level.highscore = 0.005f;
  value.SetValue(450.5f);
  Frames(1);
  EXPECT_EQ(levelLabel->Text(), "0%");
  EXPECT_EQ(endlessLabel->Text(), "450");
  EXPECT_EQ(bothLabel->Text(), "0%");
  EXPECT_EQ(noneLabel->Text(), "editor text");
}

TEST_F(DisplaysTest, StarsLightAtAFifthHalfAndTheWholeGoal) {
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1}, gold{1, 0.8f, 0, 1};
  auto& o = scene->CreateObject("Stars");
  std::vector<engine::Image*> images;
  for (int i = 0; i < 3; ++i) images.push_back(&scene->CreateObject("Star", &o).AddComponent<engine::Image>());
  auto& stars = o.AddComponent<game::StarsScript>();
  stars.floatVariable = value;
  for (auto* image : images) stars.stars.emplace_back(image);
  stars.disabledColor = grey;
  stars.activeColor = gold;
  // The thresholds are inclusive: 0.2 lights one star, 0.5 two and 1 three. The closing 0 follows
  // a fully lit row, so it shows that a refresh also greys stars out again.
  const std::vector<std::pair<float, int>> cases = {{0.19f, 0}, {0.2f, 1}, {0.5f, 2}, {0.99f, 2}, {1, 3}, {1.4f, 3}, {0, 0}};
  for (auto [v, lit] : cases) {
    value.SetValue(v);
    stars.RefreshStars();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(images[i]->color, i < lit ? gold : grey) << v << " star " << i;
  }
}

TEST_F(DisplaysTest, TheProgressBarClosesATenthOfTheGapEachFrame) {
  auto& o = scene->CreateObject("Bar");
  auto& image = o.AddComponent<engine::Image>();
  // Starts empty so that the fill after n frames is 1 - 0.9^n for a score of 1: 0.1, then 0.1 +
  // 0.09 = 0.19, 0.651 after ten and 0.686 after eleven.
  image.SetFillAmount(0);
  auto& bar = o.AddComponent<game::ProgressBarScript>();
  bar.currentScore = value;
  value.SetValue(1);
  Frames(1);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.1f);
  Frames(1);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.19f);
  Frames(8);
  EXPECT_NEAR(image.FillAmount(), 0.651f, 0.001f);
  // Per frame, not per second: a long frame moves it no further.
  Frames(1, 0.5f);
  EXPECT_NEAR(image.FillAmount(), 0.686f, 0.001f);
  value.SetValue(3);  // beyond the goal: the image holds it at full
  // From 0.686 the steps towards 3 are about 0.231 and 0.208, so the second frame already passes 1
  // and the later ones must not move the fill.
  Frames(20);
  EXPECT_EQ(image.FillAmount(), 1);
}

}  // namespace
