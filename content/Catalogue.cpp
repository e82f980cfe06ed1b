/*
 * Builds the one set of shared assets that the game's scenes and data refer to. The first call of
 * Assets() makes the catalogue, wires the change events, turns the level files into level assets,
 * fills the shop and hands the save loader its references. OnCreate runs on the listed assets
 * last, because they must have their values by then. Nothing called while filling may call
 * Assets() again, since its static is still being initialised.
 */
#include "content/Catalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "content/Scenes.h"
#include "content/world/SmokeTrails.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace content {
namespace {

void FillLevels(Catalogue& c) {
  std::string folderError;
  std::vector<LevelEntry> files = LevelFolder::Read(engine::Resources::AssetsFolder() / "levels", &folderError);
  if (!folderError.empty()) engine::Log::Error(folderError);
  AddLevels(c, std::move(files));
}

void Fill(Catalogue& c) {
  c.currentScore.onChange = c.currentScoreChanged;
  c.levelHighScore.onChange = c.levelHighScoreChanged;
  c.endlessHighScore.onChange = c.endlessHighScoreChanged;
  c.totalStars.onChange = c.totalStarsChanged;
  c.money.onChange = c.moneyChanged;
  // is-dead and is-flying change every run; nothing needs to be told.

  FillLevels(c);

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

void AddLevels(Catalogue& c, std::vector<LevelEntry> files) {
  int before = 0;
  c.levelFiles = std::move(files);
  for (std::size_t i = 0; i < c.levelFiles.size(); ++i) {
    LevelEntry& file = c.levelFiles[i];
    // IsFixedScene reads constant tables only; SceneTable() could not be used here, as it calls
    // Assets() while the catalogue is still being filled.
    if (file.level && IsFixedScene(file.name)) {
      file.error = file.file.string() + ": cannot be a level: \"" + file.name + "\" is the name of another scene";
      // Without a level the entry takes the error branch below, and the scene table makes no
      // second scene of that name.
      file.level.reset();
    }
    // A deque keeps its elements in place as it grows at the end, so the pointers in the asset
    // list stay valid.
    game::LevelSO& level = c.levels.emplace_back(c.all, file.name);
    level.index = static_cast<int>(i);
    if (file.level) {
      level.description = file.level->title;
      level.requiredStars = file.level->requiredStars;
      if (i == 0 ? level.requiredStars != 0 : level.requiredStars < before)
        engine::Log::Warning(fmt::format(
            "{}: requiredStars: the level {} needs {} stars, but {}", file.file.string(), file.name,
            level.requiredStars,
            i == 0 ? "the first level must need none" : fmt::format("the level before it needs {}", before)));
      // The running maximum rises for readable levels only, so a locked level's huge requirement
      // does not set off warnings for those after it.
      before = std::max(before, level.requiredStars);
    } else {
      engine::Log::Error(file.error);
      level.description = file.name;
      level.requiredStars = std::numeric_limits<std::int32_t>::max();  // never unlocks
    }
    c.levelContainer.levels.emplace_back(level);
  }
}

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
