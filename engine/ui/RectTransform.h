#pragma once
// RectTransform: the layout rectangle of a user-interface element, placed by anchors in its
// parent's rectangle.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine.h"

namespace engine {

class Camera;
class Canvas;

/// A rectangle in some local space: min corner and size.
struct UiRect {
  Vec2 min;
  Vec2 size;
  constexpr Vec2 Max() const { return min + size; }            ///< the far corner
  constexpr Vec2 Center() const { return min + size * 0.5f; }  ///< the middle
  /// Whether p lies inside or on the edge.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

/// Layout of a UI element. Anchors (fractions of the parent's rectangle) give a reference
/// rectangle; sizeDelta is added to its size and anchoredPosition moves the pivot from the
/// anchors' pivot point. The object's Transform holds the resulting pose: in a canvas, world
/// positions are screen pixels (origin bottom left, y up). Moving the Transform directly is
/// honoured: the anchored position is recomputed from it at the next layout.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The point the element turns and scales about, as a fraction of its size.
  Vec2 pivot{0.5f, 0.5f};
  /// Size minus the anchored size (the size itself when both anchors coincide), canvas units.
  Vec2 sizeDelta{100, 100};

  /// Pivot position relative to the anchors' reference point, canvas units.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);  ///< moves the element at once
  /// Anchors, size and position in one call (anchors coincide at `anchor`).
  void Place(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivotAt = {0.5f, 0.5f});
  /// Fills the parent, inset by `inset` canvas units on every side.
  void Stretch(float inset = 0);

  /// The rectangle in the element's own space (the pivot at the origin).
  UiRect Rect() const;
  Vec2 Size() const { return Rect().size; }  ///< canvas units
  /// The element's own space to screen pixels (origin bottom left).
  Affine2 LocalToScreen() const;
  /// The four corners in screen pixels: bottom left, top left, top right, bottom right.
  void GetWorldCorners(Vec2 corners[4]) const;
  /// Whether a screen pixel lies inside the rectangle (rotation and scale respected).
  bool ContainsScreenPoint(Vec2 screen) const;

  /// Writes the Transform from the anchors and the parent's rectangle. Canvases call it.
  void Layout();
  /// The same in a parent's rectangle `parent` known already (canvases lay out top down).
  void LayoutIn(const UiRect& parent);
  /// The rectangle in the element's own space within a parent's rectangle `parent`.
  UiRect RectIn(const UiRect& parent) const;
  /// The RectTransform on an object, or nullptr.
  static RectTransform* Of(const GameObject& object);
  /// The one on an object, added when missing.
  static RectTransform& Require(GameObject& object);

 private:
  UiRect ParentRect() const;
  /// The canvas this element is the root of, or null (looked up again when components change).
  const Canvas* RootCanvas() const;
  /// The parent's layout rectangle component, or null (looked up again when the parent or its
  /// components change).
  const RectTransform* ParentRectTransform() const;
  Vec2 ReferencePoint(const UiRect& parent) const;
  Vec2 anchoredPosition_{};
  Vec3 written_{};
  bool hasWritten_ = false;
  // What the lookups found, and what they were made for (the parent and both objects' components).
  mutable const Transform* lookedUpParent_ = nullptr;
  mutable std::uintptr_t parentComponents_ = 0, ownComponents_ = 0;
  mutable bool lookedUp_ = false;
  mutable const RectTransform* parentRect_ = nullptr;
  mutable const Canvas* canvas_ = nullptr;
};

/// Converts a screen point into the local space of `rect`. For screen-overlay canvases the
/// camera is not needed (pass nullptr or any camera). False when the rectangle is degenerate.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                                        Vec2& localPoint);

}  // namespace engine
