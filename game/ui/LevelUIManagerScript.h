#pragma once
// LevelUIManagerScript: fades the level screen's cover image along a curve for one second when
// FadeOut is called.
#include "engine/anim/Curve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class LevelUIManagerScript : public engine::Component {
 public:
  /// The image to fade (content-set).
  engine::Ref<engine::Image> faderImage;
  /// Alpha against seconds (content-set).
  engine::Curve curve;
  /// faderImage's colour on start; only its alpha is replaced.
  engine::Color col;

  /// Runs the one-second fade on faderImage.
  void FadeOut();

  /// Keeps faderImage's colour.
  void OnStart() override;
};

}  // namespace game
