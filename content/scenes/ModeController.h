#pragma once
// A play mode's controller and the end of its run, made alike for the level and the endless
// controllers: on an object "SceneController", the controller with the shared score, best, dead
// flag and game loader (a new best raises NewHighscore), the run's coins, and the once-only end
// that PlayerDied calls: it pays the coins (against the best the run started with), then lets the
// controller check for a new best, and raises RunOver a moment later.
#include "content/Catalogue.h"
#include "engine/core/Scene.h"
#include "game/data/GameEventListener.h"
#include "game/scoring/RunEndScript.h"
#include "game/scoring/RunReward.h"

namespace content {

template <class Controller>
struct ModeController {
  Controller* controller = nullptr;
  game::RunEndScript* end = nullptr;  ///< the goal (or anything else content wires) ends the run here too
};

/// Makes the controller, with `best` as its CurrentHighScore and `pay` as the way the run is paid.
template <class Controller>
ModeController<Controller> MakeModeController(engine::Scene& scene, game::FloatVariable& best,
                                              void (game::RunReward::*pay)()) {
  using engine::Ref;
  Catalogue& assets = Assets();
  engine::GameObject& director = scene.CreateObject("SceneController");
  auto& controller = director.AddComponent<Controller>();
  controller.currentScore = assets.currentScore;
  controller.CurrentHighScore = best;
  controller.isDeadVariable = assets.isDead;
  controller.gameLoader = assets.gameLoader;
  controller.OnNewHighscore.Wire(Ref<game::GameEvent>(assets.newHighscore), &game::GameEvent::Raise);

  auto& reward = director.AddComponent<game::RunReward>();
  reward.score = assets.currentScore;
  reward.best = best;
  reward.money = assets.money;
  reward.earned = assets.runCoins;
  reward.gameLoader = assets.gameLoader;

  auto& end = director.AddComponent<game::RunEndScript>();
  end.isDeadVariable = assets.isDead;
  end.resultEvent = assets.runOver;
  end.OnRunEnded.Wire(Ref<game::RunReward>(reward), pay);
  end.OnRunEnded.Wire(Ref<Controller>(controller), &Controller::CheckForHighscore);

  auto& died = director.AddComponent<game::GameEventListener>();
  died.Event = assets.playerDied;
  died.Response.Wire(Ref<game::RunEndScript>(end), &game::RunEndScript::EndRun);
  return {&controller, &end};
}

}  // namespace content
