#include "content/Catalogue.h"

#include <string>

#include "content/world/SmokeTrails.h"

namespace content {
namespace {

void Fill(Catalogue& c) {
  c.currentScore.onChange = c.currentScoreChanged;
  c.levelHighScore.onChange = c.levelHighScoreChanged;
  c.endlessHighScore.onChange = c.endlessHighScoreChanged;
  c.totalStars.onChange = c.totalStarsChanged;
  c.money.onChange = c.moneyChanged;
  // is-dead and is-flying change every run; nothing needs to be told.

  // Levels: index = position in the catalogue; each needs more stars than the one before.
  game::LevelSO* levels[] = {&c.level1, &c.level2, &c.level3};
  const int requiredStars[] = {0, 2, 4};
  for (int i = 0; i < 3; ++i) {
    levels[i]->index = i;
    levels[i]->description = "level." + std::to_string(i + 1) + ".title";
    levels[i]->requiredStars = requiredStars[i];
    c.levelContainer.levels.emplace_back(levels[i]);
  }

  // The smoke trails. Item 0 is the default trail and costs nothing.
  c.smokeShop.equippedItem = 0;
  for (const SmokeTrailDef& t : SmokeTrails()) c.smokeShop.items.push_back({t.price, t.price == 0});
  c.smokeShop.onUpdateShopEvent = c.smokeShopUpdated;

  c.gameLoader.HighScoreVariable = c.levelHighScore;
  c.gameLoader.EndlessHighScoreVariable = c.endlessHighScore;
  c.gameLoader.LevelContainer = c.levelContainer;
  c.gameLoader.EndlessLevel = c.endlessLevel;
  c.gameLoader.InputController = c.controlSettings;
  c.gameLoader.TotalStars = c.totalStars;
  c.gameLoader.shops = {c.smokeShop};
  c.gameLoader.moneyVariable = c.money;
}

}  // namespace

Catalogue& Assets() {
  static Catalogue* catalogue = [] {
    // Never freed: assets outlive every scene and every static that might refer to them.
    auto* c = new Catalogue();
    Fill(*c);
    c->all.CreateAll();
    return c;
  }();
  return *catalogue;
}

}  // namespace content
