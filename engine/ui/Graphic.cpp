/*
 * Supplies what visible elements share: a draw colour multiplied from color, tint and group alpha,
 * and a hit test against the RectTransform that OnCreate makes sure exists.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() { return RectTransform::Require(gameObject()); }

Color Graphic::DrawColor(float alpha) const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

bool Graphic::Raycast(Vec2 screenPoint) { return raycastTarget && rectTransform().ContainsScreenPoint(screenPoint); }

void Graphic::OnCreate() { RectTransform::Require(gameObject()); }

}  // namespace engine
