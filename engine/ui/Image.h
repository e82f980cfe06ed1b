#pragma once
// Image: a coloured rectangle or sprite on a canvas, optionally filled part way.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where the fill starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 any.
enum class FillOrigin { Left, Right, Bottom, Top };

/// Draws its sprite stretched over its rectangle (a plain rectangle without a sprite), tinted
/// by its colour. Filled images show only `FillAmount()` of it.
class Image : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;            ///< the picture; null draws a plain rectangle
  ImageType type = ImageType::Simple;              ///< whole, or filled part way
  FillMethod fillMethod = FillMethod::Horizontal;  ///< how a filled image fills
  FillOrigin fillOrigin = FillOrigin::Left;        ///< where the fill starts
  /// Radial fills turn clockwise from the origin when true.
  bool fillClockwise = true;

  /// Share shown when filled, 0..1.
  float FillAmount() const { return fillAmount_; }
  /// Sets the share, clamped to 0..1 (NaN reads as 0).
  void SetFillAmount(float amount);

  void DrawUI(DrawList& list, const Affine2& localToDevice, float alpha) override;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
