/*
 * Starts background scene loads by name and keeps the last accepted index, which RestartLevel
 * feeds back into LoadLevelWithIndex.
 */
#include "game/scenes/ScenesData.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace game {

// With three names, 0 to 2 pass while -1 and 3 fail; an empty list rejects every index.
bool ScenesData::InList(int index) const { return index >= 0 && static_cast<std::size_t>(index) < levels.size(); }

void ScenesData::LoadLevelWithIndex(int index) {
  if (!InList(index)) {
    // A rejected index also points RestartLevel at entry 0.
    currentLevelIndex = 0;
    return;
  }
  engine::Engine::Current().Scenes().LoadSceneAsync(levels[static_cast<std::size_t>(index)], engine::LoadSceneMode::Single);
  currentLevelIndex = index;
}

void ScenesData::RestartLevel() { LoadLevelWithIndex(currentLevelIndex); }

void ScenesData::LoadLevel(int index) {
  if (!InList(index)) {
    currentLevelIndex = 0;
    return;
  }
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  // The replacing load is requested first, so that the two additive scenes join it.
  scenes.LoadSceneAsync("_Canvas", engine::LoadSceneMode::Single);
  scenes.LoadSceneAsync("_Player1", engine::LoadSceneMode::Additive);
  scenes.LoadSceneAsync("_LevelX1", engine::LoadSceneMode::Additive);
  currentLevelIndex = index;
}

void ScenesData::ExitGame() { engine::Application::Quit(); }

}  // namespace game
