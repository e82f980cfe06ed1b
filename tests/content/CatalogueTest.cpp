// The level catalogue made from the level files: one level asset per file in play order, its title
// and required stars from the file; a file that cannot be used keeps its place, locked.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::LogLevel;

class CatalogueTest : public testsupport::EngineTest {
 protected:
  static content::LevelEntry Good(const std::string& name, int stars) {
    content::LevelEntry e;
    e.name = name;
    e.file = "levels/" + name + ".json";
    e.level.emplace();
    e.level->name = name;
    e.level->title = "level." + name + ".title";
    e.level->requiredStars = stars;
    return e;
  }
};

TEST_F(CatalogueTest, EachFileIsALevelInItsPlaceAndABadOneStaysLocked) {
  content::Catalogue c;
  content::LevelEntry broken;
  broken.name = "Level3";
  broken.file = "levels/Level3.json";
  broken.error = "levels/Level3.json:2: title: must be text";
  content::AddLevels(c, {Good("Level1", 0), Good("Level2", 2), broken, Good("1MainMenu", 2), Good("Level5", 3)});

  ASSERT_EQ(c.levels.size(), 5u);
  ASSERT_EQ(c.levelContainer.levels.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(c.levelContainer.levels[i].get(), &c.levels[i]);
    EXPECT_EQ(c.levels[i].index, static_cast<int>(i));
  }
  EXPECT_EQ(c.levels[1].Name(), "Level2");
  EXPECT_EQ(c.levels[1].description, "level.Level2.title");
  EXPECT_EQ(c.levels[1].requiredStars, 2);
  // The broken file and the one named like a menu scene: in their places, never unlocked.
  const int never = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(c.levels[2].requiredStars, never);
  EXPECT_EQ(c.levels[3].requiredStars, never);
  EXPECT_FALSE(c.levelFiles[3].level) << "no scene is made for it";
  EXPECT_EQ(c.levels[4].requiredStars, 3);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{
                "levels/Level3.json:2: title: must be text",
                "levels/1MainMenu.json: cannot be a level: \"1MainMenu\" is the name of another scene"}));
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(CatalogueTest, StarsThatDoNotRiseFromNoneAreWarnedAbout) {
  content::Catalogue c;
  content::AddLevels(c, {Good("Level1", 1), Good("Level2", 3), Good("Level3", 2)});
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{
                "levels/Level1.json: requiredStars: the level Level1 needs 1 stars, but the first level must need none",
                "levels/Level3.json: requiredStars: the level Level3 needs 2 stars, but the level before it needs 3"}));
}

}  // namespace
