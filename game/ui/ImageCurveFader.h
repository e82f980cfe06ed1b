#pragma once
// ImageCurveFader: the one-second image fade shared by the level screens' faders: an image's alpha
// follows a curve of seconds while its red, green and blue stay as kept in `col`.
#include "engine/anim/Curve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace game {

class ImageCurveFader : public engine::Component {
 public:
  /// Alpha against seconds (content-set).
  engine::Curve curve;
  /// The image's colour as read on start; only its alpha is replaced.
  engine::Color col;

 protected:
  /// Sets `image` to `col` with the alpha of `curve` at t = one frame time, two... each frame
  /// until t reaches 1 s (the last step evaluates at or just past 1).
  // A member rather than a free coroutine: clang 14 with UBSan cannot build the free one.
  engine::Routine FadeAlongCurve(engine::Ref<engine::Image> image);
};

}  // namespace game
