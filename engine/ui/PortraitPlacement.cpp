/*
 * Swaps an element's RectTransform between two layouts. Going to portrait stores the current
 * anchors, pivot, size, position and local scale, then writes the component's own; going back
 * writes the stored ones. A call that doesn't change the mode does nothing, so portrait values
 * can't overwrite the stored landscape ones.
 */
#include "engine/ui/PortraitPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void PortraitPlacement::Place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivotAt) {
  anchorMin = anchorMax = anchor;
  pivot = pivotAt;
  sizeDelta = size;
  anchoredPosition = position;
}

void PortraitPlacement::Apply(bool portrait) {
  if (portrait == applied_) return;
  RectTransform* rect = RectTransform::Of(gameObject());
  if (!rect) return;
  applied_ = portrait;
  if (portrait) {
    landscape_ = {rect->anchorMin, rect->anchorMax, rect->pivot, rect->sizeDelta, rect->AnchoredPosition(),
                  transform().LocalScale()};
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->sizeDelta = sizeDelta;
    transform().SetLocalScale({scale, scale, 1});
    // Comes last because SetAnchoredPosition lays the element out at once, using the anchors and
    // pivot written above.
    rect->SetAnchoredPosition(anchoredPosition);
  } else {
    rect->anchorMin = landscape_.anchorMin;
    rect->anchorMax = landscape_.anchorMax;
    rect->pivot = landscape_.pivot;
    rect->sizeDelta = landscape_.sizeDelta;
    transform().SetLocalScale(landscape_.scale);
    rect->SetAnchoredPosition(landscape_.anchoredPosition);
  }
}

}  // namespace engine
