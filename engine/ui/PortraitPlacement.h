#pragma once
// PortraitPlacement: a second layout of a user-interface element for screens taller than wide.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Where an element goes while its canvas lays out for a portrait screen (Canvas::Portrait()):
/// anchors, size and position replace the RectTransform's, and the object is scaled by `scale`
/// (children and text with it). Back on a landscape screen the element returns to the placement
/// it had before, including any move made by code meanwhile in landscape. The canvas applies it
/// before laying the element out, so a window turned on the fly re-flows at once.
class PortraitPlacement : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};       ///< canvas units, as RectTransform::sizeDelta
  Vec2 anchoredPosition{};        ///< canvas units, as RectTransform::AnchoredPosition()
  float scale = 1;                ///< the object's local scale while portrait

  /// Anchors, size and position in one call (anchors coincide at `anchor`), like RectTransform::Place.
  void Place(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivotAt = {0.5f, 0.5f});
  /// Whether the portrait placement is the one in use.
  bool Applied() const { return applied_; }
  /// Switches the element's RectTransform to the portrait placement or back. Canvases call it.
  void Apply(bool portrait);

 private:
  struct Saved {
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vec3 scale;
  };
  Saved landscape_{};
  bool applied_ = false;
};

}  // namespace engine
