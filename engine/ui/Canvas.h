#pragma once
// Canvas: the root of a screen overlay of user interface, scaled from a reference resolution.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Overlay.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class PortraitPlacement;
class UiDrawable;

/// How a canvas's reference resolution is scaled to the screen.
enum class CanvasScaleMode {
  /// By matchWidthOrHeight: the width, the height or a blend of the two.
  MatchWidthOrHeight,
  /// By the screen's shape: the height on screens wider than the reference, the width on
  /// narrower ones (a phone held upright), so the whole reference rectangle is always on screen.
  MatchByAspect,
};

/// A screen-overlay canvas on a root object. Its children are laid out with RectTransforms in
/// canvas units: the canvas is referenceResolution big, scaled to the screen by matching its
/// width, its height or a blend (0 = width, 1 = height, on a logarithmic scale), or by aspect.
/// Draws its branch in hierarchy order (parents before children, earlier siblings first).
/// A Canvas on an object with a parent is ignored.
///
/// The branch is kept as a list of its elements with their layout rectangles, groups and
/// drawables, looked up once and made again only when the branch's objects or their components
/// change; laying out, drawing and hit testing walk that list.
class Canvas : public Component, public Overlay {
 public:
  /// Order among canvases: higher is drawn later and hit first.
  int sortingOrder = 0;
  Vec2 referenceResolution{1920, 1080};
  CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
  /// With MatchWidthOrHeight: 0 matches the reference width, 1 the height.
  float matchWidthOrHeight = 0.5f;
  /// The reference used on screens taller than wide (a phone held upright), matched by aspect
  /// whatever the scale mode, so upright screens get a layout of their own scale instead of the
  /// wide one shrunk to fit across; elements with a PortraitPlacement move to it. {0, 0}: the
  /// one reference everywhere.
  Vec2 portraitResolution{0, 0};

  /// Whether the canvas lays out for an upright screen: it has a portraitResolution and the
  /// screen is taller than wide.
  bool Portrait() const;
  /// Screen pixels per canvas unit.
  float ScaleFactor() const;
  /// The canvas's size in canvas units.
  Vec2 CanvasSize() const;
  /// Places the root and lays out every element below it.
  void Layout();
  /// Visits every active object of the branch in drawing order with the groups' context.
  void Walk(const std::function<void(GameObject&, const UiContext&)>& visit);

  /// Every enabled root canvas, in drawing order.
  static std::vector<Canvas*> All();

  int OverlayOrder() const override { return sortingOrder; }
  void DrawOverlay(DrawList& list, int width, int height) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  /// One active object of the branch, as its components stood when the list was made.
  struct Node {
    GameObject* object;
    int parent;                ///< index of its parent's node; -1 for the canvas's own
    std::uintptr_t signature;  ///< its components as the list was made (ComponentSignature)
    RectTransform* rect;       ///< its layout rectangle, or null
    PortraitPlacement* placement;  ///< its upright placement, or null
    std::vector<CanvasGroup*> groups;
    std::vector<std::pair<Component*, UiDrawable*>> drawables;  ///< its drawable components, in order
  };
  /// Makes the list again unless it still matches the branch (a walk over pointers only).
  void Refresh();
  bool Matches() const;
  bool MatchesFrom(const GameObject& object, std::size_t& next) const;
  void BuildFrom(GameObject& object, int parent);
  /// Calls `visit` for each node still active, with its groups' context.
  void Visit(const std::function<void(const Node&, const UiContext&)>& visit);

  std::vector<Node> nodes_;
  int walking_ = 0;            ///< walks under way: the list is not made again under them
  std::vector<UiRect> rects_;  // scratch of Layout and Visit, kept to spare allocations
  std::vector<UiContext> ctx_;
  std::vector<char> skipped_;
  mutable Vec2 scaleScreen_{-1, -1}, scaleReference_;
  mutable float scaleMatch_ = -1, scale_ = 1;
  mutable CanvasScaleMode scaleMode_ = CanvasScaleMode::MatchWidthOrHeight;
  mutable bool scalePortrait_ = false;
};

}  // namespace engine
