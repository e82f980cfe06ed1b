#pragma once
// SceneFader: the full-screen cover of a scene. It fades the scene in when the scene is created,
// and every way out of the scene fades it out and then replaces the scene. Entering a hand-made
// level goes through here: the level becomes the catalogue's current level and "2Gameplay" loads;
// that scene's own fader then adds the level's scene in the background.
#include <string>

#include "engine/anim/Curve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/data/LevelContainerSO.h"
#include "game/data/LevelSO.h"

namespace game {

class SceneFader : public engine::Component {
 public:
  /// The full-screen image whose alpha is animated (content-set).
  engine::Ref<engine::Image> image;
  /// Alpha of the fade-in against the remaining fade time, 1 s down to 0 (content-set).
  engine::Curve curveIn;
  /// Alpha of the fade-outs against the elapsed fade time, 0 up to 1 s (content-set).
  engine::Curve curveOut;
  /// The level catalogue (content-set).
  engine::Ref<LevelContainerSO> levelContainer;

  /// Fades out, then plays `level` (its index in the catalogue) in "2Gameplay".
  void FadeTo(engine::Ref<LevelSO> level);
  /// Fades out, then plays the current level again.
  void ReloadScene();
  /// Fades out and stays: the screen is left covered.
  void FadeOut();
  /// Fades out to "0WelcomePage".
  void GoToHome();
  /// Fades out to "1MainMenu".
  void GoToMenu();
  /// Fades out to "3Shop".
  void GoToShop();
  /// Fades out to "4PointsLevel", the endless mode.
  void GoToInfinite();
  /// Fades out to "5Tutorial".
  void GoToTutorial();

  /// Warns when levelContainer is missing, keeps the image's colour and starts the fade-in.
  void OnCreate() override;

 private:
  engine::Routine FadeIn();
  engine::Routine LevelFadeOut(int index);
  engine::Routine SceneFadeOut(std::string sceneName);
  engine::Routine PlainFadeOut();
  void SetAlpha(float alpha);

  engine::Color col;
};

}  // namespace game
