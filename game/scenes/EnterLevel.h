#pragma once
// EnterLevel: a way into a level from a scene of its own (a level's scene opened directly, with
// --scene): on start it fades to the level through its scene's fader, as the menu's level button
// does, so the level is played in 2Gameplay after the start-up has run.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/LevelSO.h"
#include "game/scenes/SceneFader.h"

namespace game {

class EnterLevel : public engine::Component {
 public:
  /// The fader of this scene (content-set).
  engine::Ref<SceneFader> fader;
  /// The level to play (content-set).
  engine::Ref<LevelSO> level;

  /// Starts the fade to the level.
  void OnStart() override {
    if (fader && level) fader->FadeTo(level);
  }
};

}  // namespace game
