#pragma once
// The one-second image fade of the level screens: the image's alpha follows a curve of seconds
// while its red, green and blue stay as given.
#include "engine/anim/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace game {

/// Sets `image` to `col` with the alpha of `curve` at t = frame time, 2 frame times... each frame
/// until t reaches 1 s (the last step evaluates at or just past 1). Start it on the owning component.
engine::Routine FadeImageAlongCurve(engine::Ref<engine::Image> image, engine::Color col, engine::Curve curve);

}  // namespace game
