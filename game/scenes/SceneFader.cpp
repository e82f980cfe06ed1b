/*
 * Runs each fade as a routine that sets the cover's alpha once per frame. The ways out share
 * PlainFadeOut and load a scene only after it has finished. A level is handed over through the
 * catalogue's currentLevel, set just before 2Gameplay loads and read by FadeIn in the fader
 * created there. Leaving for a named scene clears it, so that a later fade-in adds no level.
 */
#include "game/scenes/SceneFader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {
namespace {

constexpr float FADE_SECONDS = 1.0f;
constexpr const char* GAMEPLAY_SCENE = "2Gameplay";
// Scenes from this position of the list on are where a level's own scene is added (the menus
// come first).
constexpr int FIRST_LEVEL_HOST_POSITION = 2;

engine::SceneManager& Scenes() { return engine::Engine::Current().Scenes(); }

}  // namespace

void SceneFader::OnCreate() {
  if (!levelContainer) engine::Log::Warning("levelContainer not assigned", this);
  // Saved before FadeIn starts, since SetAlpha replaces the image's colour with this one at a new
  // alpha.
  if (engine::Image* i = image.get()) col = i->color;
  StartRoutine(FadeIn());
}

void SceneFader::FadeTo(engine::Ref<LevelSO> level) {
  if (LevelSO* l = level.get()) StartRoutine(LevelFadeOut(l->index));
}

void SceneFader::ReloadScene() {
  LevelContainerSO* container = levelContainer.get();
  LevelSO* current = container ? container->currentLevel.get() : nullptr;
  // Checked before the fade, so that without a current level the screen is not covered.
  if (!current) {
    engine::Log::Error("ReloadScene: there is no current level to play again", this);
    return;
  }
  StartRoutine(LevelFadeOut(current->index));
}

void SceneFader::FadeOut() { StartRoutine(PlainFadeOut()); }
void SceneFader::GoToHome() { StartRoutine(SceneFadeOut("0WelcomePage")); }
void SceneFader::GoToMenu() { StartRoutine(SceneFadeOut("1MainMenu")); }
void SceneFader::GoToShop() { StartRoutine(SceneFadeOut("3Shop")); }
void SceneFader::GoToInfinite() { StartRoutine(SceneFadeOut("4PointsLevel")); }
void SceneFader::GoToTutorial() { StartRoutine(SceneFadeOut("5Tutorial")); }

void SceneFader::SetAlpha(float alpha) {
  if (engine::Image* i = image.get()) i->color = col.WithAlpha(alpha);
}

engine::Routine SceneFader::FadeIn() {
  float t = FADE_SECONDS;
  LevelSO* level = levelContainer ? levelContainer->currentLevel.get() : nullptr;
  engine::Scene* active = Scenes().ActiveScene();
  // Not awaited: the level loads while the screen uncovers.
  if (level && active && active->Position() >= FIRST_LEVEL_HOST_POSITION)
    Scenes().LoadSceneAsync(level->Name(), engine::LoadSceneMode::Additive);
  // The last pass evaluates the curve at or just below 0: with 0.01 left and a 0.016 s frame, t is
  // -0.006.
  while (t > 0) {
    t -= engine::Time::DeltaTime();
    SetAlpha(curveIn.Evaluate(t));
    co_await engine::NextFrame();
  }
}

engine::Routine SceneFader::LevelFadeOut(int index) {
  co_await PlainFadeOut();
  LevelContainerSO* container = levelContainer.get();
  // The index is stored in the level itself, not derived from the list, so it is checked before
  // use.
  if (!container || index < 0 || static_cast<std::size_t>(index) >= container->levels.size()) {
    engine::Log::Error("Level " + std::to_string(index) + " is not in the level catalogue", this);
    co_return;
  }
  container->currentLevel = container->levels[static_cast<std::size_t>(index)];
  Scenes().LoadScene(GAMEPLAY_SCENE);
}

// Takes the name by value: the routine outlives the call that started it, and a reference to the
// caller's temporary string would dangle after the first wait.
engine::Routine SceneFader::SceneFadeOut(std::string sceneName) {
  co_await PlainFadeOut();
  if (LevelContainerSO* container = levelContainer.get()) container->currentLevel = nullptr;
  Scenes().LoadScene(sceneName);
}

// Covers the screen over one second; the frame after the time is up, the caller goes on.
engine::Routine SceneFader::PlainFadeOut() {
  float t = 0;
  for (;;) {
    t += engine::Time::DeltaTime();
    SetAlpha(curveOut.Evaluate(t));
    co_await engine::NextFrame();
    if (t >= FADE_SECONDS) break;
  }
}

}  // namespace game
