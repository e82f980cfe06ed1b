#pragma once
// FaderImageScript: fades the image on its object along a curve for one second when it starts,
// and again each time FadeOut is called.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/ImageCurveFader.h"

namespace game {

class FaderImageScript : public ImageCurveFader {
 public:
  /// The image on this object, taken on start.
  engine::Ref<engine::Image> image;

  /// Runs the one-second fade again.
  void FadeOut();

  /// Takes the image and its colour, then runs the fade.
  void OnStart() override;
};

}  // namespace game
