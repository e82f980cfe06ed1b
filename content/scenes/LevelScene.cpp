// A hand-made level's own scene, added to 2Gameplay by its fader: the level's things from its
// file, the level controller (here, so that it finds the scene's "Collectables" when it is
// created), and the wiring of the run's end: a crash or a limit area, or the goal after adding its
// share, ends the run once; the end pays the coins, checks the best and shows the result.
#include <memory>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/character/CharacterParts.h"
#include "content/levels/LevelWorld.h"
#include "content/scenes/BootObjects.h"
#include "content/scenes/LevelPlay.h"
#include "content/scenes/ModeController.h"
#include "content/scenes/PlayRig.h"
#include "content/ui/Fader.h"
#include "content/world/Effects.h"
#include "engine/core/Engine.h"
#include "game/player/FlightRecorder.h"
#include "game/scenes/EnterLevel.h"
#include "game/scoring/SceneController.h"

namespace content {

using engine::Ref;

const LevelDef* LevelDefNamed(std::string_view name) {
  for (const LevelEntry& e : Assets().levelFiles)
    if (e.name == name && e.level) return &*e.level;
  return nullptr;
}

game::LevelSO* NextLevel(const game::LevelSO& level) {
  auto& levels = Assets().levelContainer.levels;
  const auto next = static_cast<std::size_t>(level.index) + 1;
  return level.index >= 0 && next < levels.size() ? levels[next].get() : nullptr;
}

game::LevelSO* LevelToPlay() {
  Catalogue& assets = Assets();
  if (game::LevelSO* current = assets.levelContainer.currentLevel.get()) return current;
  for (const auto& level : assets.levelContainer.levels)
    if (level && LevelDefNamed(level->Name())) {
      assets.levelContainer.currentLevel = level;
      return level.get();
    }
  return nullptr;
}

void BuildLevelScene(engine::Scene& scene) {
  Catalogue& assets = Assets();
  engine::SceneManager& scenes = scene.engine().Scenes();
  game::LevelSO* level = nullptr;
  for (const auto& l : assets.levelContainer.levels)
    if (l && l->Name() == scene.Name()) level = l.get();
  const LevelDef* def = LevelDefNamed(scene.Name());
  if (!level || !def) return;  // only readable levels have a scene
  if (!scenes.GetScene(GAMEPLAY_SCENE)) {
    // Opened on its own (--scene): played as the menu plays it, in 2Gameplay, once the start-up
    // (which forgets any current level) has run.
    MakeBootObjects(scene);
    auto& enter = scene.CreateObject("EnterLevel").AddComponent<game::EnterLevel>();
    enter.fader = MakeSceneFader(scene);
    enter.level = *level;
    return;
  }

  // --- the controller, the end of the run, the coins ---
  auto [controller, end] =
      MakeModeController<game::SceneController>(scene, assets.levelHighScore, &game::RunReward::PayLevelRun);
  controller->LevelContainer = assets.levelContainer;

  // --- the level's things ---
  Ref<game::SceneController> c(*controller);
  LevelWorldWiring wiring;
  wiring.isDead = assets.isDead;
  wiring.collected = [c](float share) {
    if (c) c->AddToScore(share);
  };
  wiring.limitEntered = EndRunAction();
  auto collectables = std::make_shared<Ref<engine::GameObject>>();  // made with the world below
  // The character's flight recorder, in 2Gameplay: the run ends there as reaching the goal.
  Ref<game::FlightRecorder> recorder;
  if (engine::GameObject* character = scenes.Find(parts::ROOT)) recorder = character->GetComponent<game::FlightRecorder>();
  wiring.goalReached = [c, e = Ref<game::RunEndScript>(*end), score = Ref<game::FloatVariable>(assets.currentScore),
                        complete = Ref<game::GameEvent>(assets.levelComplete), share = def->goal.score,
                        collectables, recorder] {
    if (!c || !e || !score) return;
    if (recorder) recorder->ReachedGoal();
    c->AddToScore(share);
    // Every balloon and the goal make the whole level, whatever the shares add up to in floats.
    if (*collectables && AllCollected(**collectables) && score->Value() < 1) c->AddToScore(1 - score->Value());
    if (complete) complete->Raise();
    e->EndRun();
  };
  *collectables = MakeLevelWorld(scene, *def, wiring).collectables;

  // --- arrows from the character to the balloons and the goal off screen ---
  if (engine::GameObject* body = scenes.Find(parts::TORSO)) MakeTargetArrows(scene, *body, 3, 40);
}

}  // namespace content
