#pragma once
// FaderImageScript: fades the image on its object along a curve for one second when it starts,
// and again each time FadeOut is called.
#include "engine/anim/Curve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class FaderImageScript : public engine::Component {
 public:
  /// Alpha against seconds (content-set).
  engine::Curve curve;
  /// The image on this object, taken on start.
  engine::Ref<engine::Image> image;
  /// The image's colour on start; only its alpha is replaced.
  engine::Color col;

  /// Runs the one-second fade again.
  void FadeOut();

  /// Takes the image and its colour, then runs the fade.
  void OnStart() override;
};

}  // namespace game
