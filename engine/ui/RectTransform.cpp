/*
 * Turns anchors, pivot, size and anchored position into the Transform's local position. A layout
 * finds the reference point in the parent's rectangle, adds the anchored position and remembers
 * the result in written_, so a later difference shows that code moved the Transform. Rectangles
 * are not stored: each is computed from the parent's, up to a root canvas or the screen.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/detail/ComponentSignature.h"

namespace engine {

RectTransform* RectTransform::Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }

RectTransform& RectTransform::Require(GameObject& object) {
  if (auto* r = Of(object)) return *r;
  return object.AddComponent<RectTransform>();
}

const RectTransform* RectTransform::ParentRectTransform() const {
  const Transform* parent = transform().Parent();
  const std::uintptr_t own = detail::ComponentSignature(gameObject());
  const std::uintptr_t theirs = parent ? detail::ComponentSignature(parent->gameObject()) : 0;
  if (!lookedUp_ || parent != lookedUpParent_ || theirs != parentComponents_ || own != ownComponents_) {
    lookedUp_ = true;
    lookedUpParent_ = parent;
    parentComponents_ = theirs;
    ownComponents_ = own;
    parentRect_ = parent ? Of(parent->gameObject()) : nullptr;
    const Canvas* c = gameObject().GetComponent<Canvas>();
    // Only a canvas on an object without a parent makes this element a root; with a parent it is
    // laid out by its anchors like any other.
    canvas_ = c && !parent ? c : nullptr;
  }
  // The cached parent may have been marked for destruction since the lookup, so this is checked on
  // every call.
  if (parentRect_ && parentRect_->IsDestroyPending()) return nullptr;
  return parentRect_;
}

const Canvas* RectTransform::RootCanvas() const {
  // Called only to refresh canvas_, which is found in the same lookup as the parent.
  ParentRectTransform();
  return canvas_ && !canvas_->IsDestroyPending() ? canvas_ : nullptr;
}

UiRect RectTransform::ParentRect() const {
  if (const RectTransform* pr = ParentRectTransform()) return pr->Rect();
  // A root element without a canvas lays out against the screen.
  return {{0, 0}, {float(Screen::Width()), float(Screen::Height())}};
}

UiRect RectTransform::Rect() const {
  if (const Canvas* canvas = RootCanvas()) {
    const Vec2 size = canvas->CanvasSize();
    return {{-pivot.x * size.x, -pivot.y * size.y}, size};
  }
  return RectIn(ParentRect());
}

UiRect RectTransform::RectIn(const UiRect& p) const {
  // With anchors at 0 and 1, a parent 800 wide and sizeDelta.x of -20, the width is 1 * 800 - 20 =
  // 780. With equal anchors the parent's size drops out.
  const Vec2 size{(anchorMax.x - anchorMin.x) * p.size.x + sizeDelta.x,
                  (anchorMax.y - anchorMin.y) * p.size.y + sizeDelta.y};
  return {{-pivot.x * size.x, -pivot.y * size.y}, size};
}

Vec2 RectTransform::ReferencePoint(const UiRect& p) const {
  Vec2 a0{p.min.x + p.size.x * anchorMin.x, p.min.y + p.size.y * anchorMin.y};
  Vec2 a1{p.min.x + p.size.x * anchorMax.x, p.min.y + p.size.y * anchorMax.y};
  return {a0.x + (a1.x - a0.x) * pivot.x, a0.y + (a1.y - a0.y) * pivot.y};
}

Vec2 RectTransform::AnchoredPosition() const {
  Vec3 lp = transform().LocalPosition();
  // The Transform has moved since the last layout, so the position is worked out from it; the
  // stored one is out of date until LayoutIn runs.
  if (hasWritten_ && !(lp == written_)) return lp.xy() - ReferencePoint(ParentRect());
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  anchoredPosition_ = p;
  // Without this, a Transform moved by code since the last layout would win over p in LayoutIn.
  hasWritten_ = false;
  Layout();
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivotAt) {
  anchorMin = anchorMax = anchor;
  pivot = pivotAt;
  sizeDelta = size;
  SetAnchoredPosition(position);
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-2 * inset, -2 * inset};
  SetAnchoredPosition({});
}

void RectTransform::Layout() {
  if (RootCanvas()) return;  // the canvas places its root
  LayoutIn(ParentRect());
}

void RectTransform::LayoutIn(const UiRect& parent) {
  Vec3 lp = transform().LocalPosition();
  Vec2 ref = ReferencePoint(parent);
  if (hasWritten_ && !(lp == written_)) anchoredPosition_ = lp.xy() - ref;  // moved by code
  // Only x and y are laid out; z stays as the Transform has it.
  Vec3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
  if (!(want == lp)) transform().SetLocalPosition(want);
  written_ = want;
  hasWritten_ = true;
}

Affine2 RectTransform::LocalToScreen() const { return WorldMatrix(transform()); }

void RectTransform::GetWorldCorners(Vec2 corners[4]) const {
  UiRect r = Rect();
  Affine2 m = LocalToScreen();
  corners[0] = m.Apply(r.min);
  corners[1] = m.Apply({r.min.x, r.Max().y});
  corners[2] = m.Apply(r.Max());
  corners[3] = m.Apply({r.Max().x, r.min.y});
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(*this, screen, nullptr, local) && Rect().Contains(local);
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera*, Vec2& localPoint) {
  Affine2 m = rect.LocalToScreen();
  float det = m.a * m.d - m.b * m.c;
  // An element scaled to zero along an axis has no inverse matrix. localPoint is then left
  // unchanged.
  if (det == 0 || !std::isfinite(det)) return false;
  localPoint = m.Inverse().Apply(screenPoint);
  return true;
}

}  // namespace engine
