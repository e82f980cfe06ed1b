/*
 * Builds an image's geometry in its own rectangle, either from the sprite or as a plain quad, cuts
 * it down to the filled share and hands it to DrawGeometry with the element's colour. Clipping the
 * geometry, rather than resizing the rectangle, uncovers the picture in place instead of squeezing
 * it.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/render/detail/GeometryClip.h"
#include "engine/render/detail/GeometryDraw.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// ClipToHalfPlane keeps the points whose dot product with the normal is at most the given limit,
// so two cuts leave one wedge. An amount of 0.6 sweeps 216 degrees, in wedges of 90, 90 and 36.
SpriteGeometry Radial(const SpriteGeometry& g, Vec2 centre, FillOrigin origin, bool clockwise, float amount) {
  // Start direction, then the sweep in pieces of at most a quarter turn (each piece is convex).
  float start = origin == FillOrigin::Top ? 90 : origin == FillOrigin::Left ? 180 : origin == FillOrigin::Bottom ? 270 : 0;
  float sweep = amount * 360;
  float dirSign = clockwise ? -1.0f : 1.0f;
  SpriteGeometry out;
  // The small margin avoids an extra sliver when rounding leaves the sweep just past a multiple of
  // 90.
  for (float done = 0; done < sweep - 1e-4f; done += 90) {
    float a0 = (start + dirSign * done) * DEG2RAD;
    float a1 = (start + dirSign * std::min(done + 90, sweep)) * DEG2RAD;
    Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    // Keep points between d0 and d1 (turning the sweep's way): the side of d0 the sweep turns
    // to, and the side of d1 it comes from.
    Vec2 n0 = clockwise ? Vec2{-d0.y, d0.x} : Vec2{d0.y, -d0.x};
    Vec2 n1 = clockwise ? Vec2{d1.y, -d1.x} : Vec2{-d1.y, d1.x};
    SpriteGeometry part = ClipToHalfPlane(g, n0, Vec2::Dot(n0, centre));
    part = ClipToHalfPlane(part, n1, Vec2::Dot(n1, centre));
    AppendGeometry(out, part);
  }
  return out;
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

void Image::DrawUI(DrawList& list, const Affine2& localToDevice, float alpha) {
  Color c = DrawColor(alpha);
  if (c.a <= 0) return;
  UiRect r = rectTransform().Rect();
  SpriteGeometry g;
  if (sprite) {
    g = sprite->Build(r.min, r.size, 1.0f);
  } else {
    g.positions = {r.min, {r.Max().x, r.min.y}, r.Max(), {r.min.x, r.Max().y}};
    g.colors.assign(4, Color{});
    g.indices = {0, 1, 2, 0, 2, 3};
  }
  if (type == ImageType::Filled && fillAmount_ < 1) {
    if (fillAmount_ <= 0) return;
    switch (fillMethod) {
      case FillMethod::Horizontal:
        // From the right the test is mirrored: on a rectangle from 0 to 200 with 0.25 filled, -x
        // <= -150 keeps x from 150 up.
        g = fillOrigin == FillOrigin::Right ? ClipToHalfPlane(g, {-1, 0}, -(r.Max().x - r.size.x * fillAmount_))
                                            : ClipToHalfPlane(g, {1, 0}, r.min.x + r.size.x * fillAmount_);
        break;
      case FillMethod::Vertical:
        g = fillOrigin == FillOrigin::Top ? ClipToHalfPlane(g, {0, -1}, -(r.Max().y - r.size.y * fillAmount_))
                                          : ClipToHalfPlane(g, {0, 1}, r.min.y + r.size.y * fillAmount_);
        break;
      case FillMethod::Radial360:
        g = Radial(g, r.Center(), fillOrigin, fillClockwise, fillAmount_);
        break;
    }
  }
  DrawGeometry(list, g, sprite ? sprite->GetTexture() : nullptr, localToDevice, c);
}

}  // namespace engine
