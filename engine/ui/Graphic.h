#pragma once
// Graphic: the base of visible user-interface elements (images, text labels).
#include "engine/core/Component.h"
#include "engine/render/Affine.h"

namespace engine {

class DrawList;
class RectTransform;

/// Anything a canvas draws. `localToDevice` maps the element's own space to device pixels;
/// `alpha` is the canvas groups' product.
class UiDrawable {
 public:
  virtual ~UiDrawable() = default;
  /// Appends the element's drawing.
  virtual void DrawUI(DrawList& list, const Affine2& localToDevice, float alpha) = 0;
};

/// A visible element with a colour that can catch pointers.
class Graphic : public Component, public UiDrawable {
 public:
  /// The element's colour (alpha included).
  Color color;
  /// Whether pointers hit this element (and stop at it).
  bool raycastTarget = true;
  /// A second colour multiplied in; selectables set it for their states, so code may change
  /// `color` freely.
  Color tint;

  RectTransform& rectTransform();  ///< its layout rectangle (added when missing)
  /// The colour to draw with under groups of `alpha`.
  Color DrawColor(float alpha) const;
  /// Whether a screen pixel hits this element (raycastTarget and inside its rectangle).
  bool Raycast(Vec2 screenPoint);

  void OnCreate() override;
};

}  // namespace engine
