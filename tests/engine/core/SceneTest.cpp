// Scene list, load modes, background loads, objects kept across loads, finds and prefabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Drives the scene manager through frames and checks what is loaded, found and created. Probe
// components log create, start and destroy to this shared vector, and OneObject gives a scene a
// single probe with a known tag. LoadScene merely files a request that the next Frame carries out,
// so a test has to run a frame before it looks at the result. SetUp clears the log and registers
// three scenes; tests that need others register them at positions still free.
std::vector<std::string> events;

struct Probe : Component {
  std::string tag;
  explicit Probe(std::string t) : tag(std::move(t)) {}
  void OnCreate() override { events.push_back(tag + ".create"); }
  void OnStart() override { events.push_back(tag + ".start"); }
  void OnDestroy() override { events.push_back(tag + ".destroy"); }
};

SceneBuilder OneObject(std::string name) {
  // Captures the name by value, because the builder is stored and run at a later load, when the
  // parameter is long gone.
  return [name](Scene& s) { s.CreateObject(name).AddComponent<Probe>(name); };
}

class SceneTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    events.clear();
    auto& sm = E().Scenes();
    sm.Register(0, "Menu", OneObject("menu"));
    // Position 2 is registered ahead of 1, so the scene list test can tell order by position from
    // order of registration.
    sm.Register(2, "Gameplay", OneObject("gameplay"));
    sm.Register(1, "Level", OneObject("level"));
  }
  SceneManager& SM() { return E().Scenes(); }
};

TEST_F(SceneTest, TheSceneListKnowsPositionsByName) {
  EXPECT_EQ(SM().RegisteredNames(), (std::vector<std::string>{"Menu", "Level", "Gameplay"}));
  EXPECT_EQ(SM().PositionOf("Gameplay"), 2);
  EXPECT_EQ(SM().NameAt(1), "Level");
  EXPECT_EQ(SM().PositionOf("Nowhere"), -1);
  // An unknown name is reported by the call itself; no frame runs before the check.
  SM().LoadScene("Nowhere");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nowhere' is not in the scene list"));
}

TEST_F(SceneTest, SingleReplacesEverythingAndAdditiveLoadsBeside) {
  SM().LoadScene("Menu");
  E().Frame(0.02f);
  ASSERT_NE(SM().ActiveScene(), nullptr);
  EXPECT_EQ(SM().ActiveScene()->Position(), 0);

  SM().LoadScene("Gameplay");
  E().Frame(0.02f);
  EXPECT_EQ(SM().LoadedScenes().size(), 1u);
  EXPECT_EQ(SM().ActiveScene()->Name(), "Gameplay");
  EXPECT_EQ(SM().Find("menu"), nullptr);

  SM().LoadScene("Level", LoadSceneMode::Additive);
  E().Frame(0.02f);
  EXPECT_EQ(SM().LoadedScenes().size(), 2u);
  EXPECT_EQ(SM().ActiveScene()->Name(), "Gameplay") << "an added scene does not become active";
  EXPECT_NE(SM().Find("level"), nullptr);
  EXPECT_NE(SM().Find("gameplay"), nullptr);
  // A single load destroys the old scene before it creates the new one, so menu.destroy precedes
  // gameplay.create. The additive load destroys nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"menu.create", "menu.start", "menu.destroy", "gameplay.create",
                                              "gameplay.start", "level.create", "level.start"}));
}

TEST_F(SceneTest, BackgroundLoadCompletesOnALaterFrame) {
  SM().LoadScene("Menu");
  E().Frame(0.02f);
  auto op = SM().LoadSceneAsync("Level", LoadSceneMode::Additive);
  bool completedEvent = false;
  // Added before a frame has run, so the load cannot have finished and the event cannot be missed.
  op->completed.AddListener([&] { completedEvent = true; });
  EXPECT_FALSE(op->IsDone());
  E().Frame(0.02f);
  EXPECT_FALSE(op->IsDone()) << "not on the first frame after the request";
  EXPECT_EQ(SM().Find("level"), nullptr);
  E().Frame(0.02f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(completedEvent);
  EXPECT_EQ(op->LoadedScene()->Name(), "Level");
  EXPECT_NE(SM().Find("level"), nullptr);
}

TEST_F(SceneTest, ObjectsKeptAcrossScenesSurviveSingleLoads) {
  struct Keeper : Component {
    // Hooks wait until the builder has returned, so keeperChild is already attached when this runs
    // and moves along with its parent.
    void OnCreate() override { KeepAcrossScenes(gameObject()); }
  };
  SM().Register(3, "WithKeeper", [](Scene& s) {
    auto& k = s.CreateObject("keeper");
    k.AddComponent<Keeper>();
    s.CreateObject("keeperChild", &k);
  });
  SM().LoadScene("WithKeeper");
  E().Frame(0.02f);
  SM().LoadScene("Menu");
  E().Frame(0.02f);
  EXPECT_NE(SM().Find("keeper"), nullptr);
  EXPECT_NE(SM().Find("keeperChild"), nullptr) << "children come along";
  // The keeper has not just been spared: it now belongs to the persistent scene, which a single
  // load leaves in place.
  EXPECT_EQ(&SM().Find("keeper")->scene(), &SM().PersistentScene());
}

TEST_F(SceneTest, FindByTagSkipsInactiveObjects) {
  SM().Register(4, "Tagged", [](Scene& s) {
    s.CreateObject("t1").SetTag("target");
    s.CreateObject("t2").SetTag("target");
    auto& off = s.CreateObject("t3");
    off.SetTag("target");
    off.SetActive(false);
  });
  SM().LoadScene("Tagged");
  E().Frame(0.02f);
  auto found = SM().FindAllWithTag("target");
  // ASSERT ends the test here on a wrong count; with EXPECT, found[0] could read past the end of
  // an empty vector.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->Name(), "t1");
  EXPECT_EQ(SM().FindWithTag("none"), nullptr);
}

TEST_F(SceneTest, InstantiatingAPrefabRunsItsCreationHooksAtOnce) {
  SM().LoadScene("Menu");
  E().Frame(0.02f);
  events.clear();
  Prefab prefab = [](Scene& s) -> GameObject& {
    auto& root = s.CreateObject("arrow");
    root.AddComponent<Probe>("arrow");
    s.CreateObject("tip", &root).AddComponent<Probe>("tip");
    return root;
  };
  GameObject& a = Instantiate(prefab);
  // Both creates happen inside the Instantiate call, root before child, and no start is among
  // them. The starts follow in the next frame, that of tip last.
  EXPECT_EQ(events, (std::vector<std::string>{"arrow.create", "tip.create"}));
  EXPECT_EQ(&a.scene(), SM().ActiveScene());
  E().Frame(0.02f);
  EXPECT_EQ(events.back(), "tip.start");
}

}  // namespace
