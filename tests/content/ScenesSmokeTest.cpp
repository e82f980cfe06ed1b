// Every registered scene loads and runs headless without an error in the log.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "tests/support/GameTest.h"

namespace {

class ScenesSmokeTest : public testsupport::GameTest {};

TEST_F(ScenesSmokeTest, EveryRegisteredSceneLoadsAndRuns) {
  content::RegisterScenes(E().Scenes());
  auto names = E().Scenes().RegisteredNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(E().Scenes().NameAt(0), content::FIRST_SCENE);
  // No two entries of the table share a place or a name.
  EXPECT_EQ(names.size(), content::SceneTable().size());
  for (const auto& s : content::SceneTable()) EXPECT_EQ(E().Scenes().NameAt(s.position), s.name);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    E().Scenes().LoadScene(name);
    Frames(60, 1.0f / 60);
    ASSERT_NE(E().Scenes().ActiveScene(), nullptr);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
  }
}

}  // namespace
