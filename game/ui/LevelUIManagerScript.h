#pragma once
// LevelUIManagerScript: fades the level screen's cover image along a curve for one second when
// FadeOut is called.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/ImageCurveFader.h"

namespace game {

class LevelUIManagerScript : public ImageCurveFader {
 public:
  /// The image to fade (content-set).
  engine::Ref<engine::Image> faderImage;

  /// Runs the one-second fade on faderImage.
  void FadeOut();

  /// Keeps faderImage's colour.
  void OnStart() override;
};

}  // namespace game
