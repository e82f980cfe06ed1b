// Every text a player reads comes from the "localisation" resource: each key the scenes, the
// catalogue and the code use has an English and a Spanish text, and no label shows words that did
// not come through a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/world/SmokeTrails.h"
#include "engine/core/Prefs.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/LocalisedText.h"
#include "game/localisation/LocalizationCSVLoader.h"
#include "game/player/DistanceLabel.h"
#include "game/scenes/JumpLevelNameScript.h"
#include "game/scenes/LoadTutorial.h"
#include "game/scenes/TutorialGuide.h"
#include "game/ui/RestartButtonScript.h"
#include "game/ui/VersionTextScript.h"
#include "tests/support/GameTest.h"

namespace {

class LocalisationKeysTest : public testsupport::GameTest {
 protected:
  std::set<std::string> keys{"menu.shop.failedToInit", "menu.shop.adShowFailure"};  // the code's own
  std::set<std::string> literals;               // "scene: object: text" of labels with words from nowhere
  std::set<const engine::TextLabel*> measured;  // labels a distance read-out writes

  // Words are letters; numbers, prices and counts need no translation.
  static bool HasWords(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
  }
  // A label whose text a component on it sets from a key (or from a fact such as the version or a
  // distance flown), or a restart button's label, which it sets from its key.
  bool Sourced(const engine::GameObject& o, const engine::TextLabel& label) const {
    if (o.GetComponent<game::LocalisedText>() || o.GetComponent<game::JumpLevelNameScript>() ||
        o.GetComponent<game::VersionTextScript>() || measured.count(&label))
      return true;
    for (const engine::Transform* p = o.transform().Parent(); p; p = p->Parent())
      if (p->gameObject().GetComponent<game::RestartButtonScript>()) return true;
    return false;
  }

  void Collect(const std::string& sceneName) {
    for (const auto& scene : E().Scenes().LoadedScenes())
      for (const auto& o : scene->Objects())
        for (auto* d : o->GetComponents<game::DistanceLabel>()) measured.insert(d->label.get());
    for (const auto& scene : E().Scenes().LoadedScenes())
      for (const auto& o : scene->Objects()) {
        for (auto* t : o->GetComponents<game::LocalisedText>()) keys.insert(t->key);
        for (auto* r : o->GetComponents<game::RestartButtonScript>()) keys.insert(r->key);
        for (auto* g : o->GetComponents<game::TutorialGuide>()) keys.insert(g->keys.begin(), g->keys.end());
        for (auto* j : o->GetComponents<game::JumpLevelNameScript>())
          if (j->Level) keys.insert(j->Level->description);
        for (auto* label : o->GetComponents<engine::TextLabel>())
          if (HasWords(label->Text()) && !Sourced(*o, *label))
            literals.insert(sceneName + ": " + o->Name() + ": " + label->Text());
      }
  }
};

TEST_F(LocalisationKeysTest, EveryKeyInUseHasBothTextsAndNoLabelShowsALiteral) {
  engine::Prefs::SetInt(game::LoadTutorial::TUTORIAL_SHOWN_KEY, 1);  // the menu itself, not the tutorial
  content::RegisterScenes(E().Scenes());
  for (const std::string& name : E().Scenes().RegisteredNames()) {
    E().Scenes().LoadScene(name);
    Frames(3, 1.0f / 60);
    Collect(name);
  }
  for (const auto& level : content::Assets().levels) keys.insert(level.description);
  for (const auto& trail : content::SmokeTrails()) keys.insert(trail.titleKey);
  EXPECT_GT(keys.size(), 40u) << "the walk found the scenes' keys";

  game::LocalizationCSVLoader loader;
  ASSERT_TRUE(loader.LoadCSV("localisation"));
  const auto english = loader.GetDictionaryValues("en");
  const auto spanish = loader.GetDictionaryValues("es");
  std::set<std::string> missing;
  for (const std::string& key : keys) {
    for (const auto* table : {&english, &spanish}) {
      auto it = table->find(key);
      if (it == table->end() || it->second.empty()) missing.insert(key + (table == &english ? " (en)" : " (es)"));
    }
  }
  EXPECT_EQ(missing, std::set<std::string>{});
  EXPECT_EQ(literals, std::set<std::string>{});
}

}  // namespace
