/*
 * Keeps a canvas's branch as a flat list of nodes and uses it to lay the branch out, walk it and
 * draw it. DrawOverlay first runs Layout, which scales the root and places the elements, then
 * Visit, which passes group contexts down. Both call Refresh, which makes the list again when
 * Matches finds it stale, except while a walk is under way. Parents precede their children in the
 * list, and layout and contexts rely on that order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/detail/Registry.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PortraitPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/ComponentSignature.h"

namespace engine {

bool Canvas::Portrait() const {
  return portraitResolution.x > 0 && portraitResolution.y > 0 && Screen::Height() > Screen::Width();
}

float Canvas::ScaleFactor() const {
  const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  const bool portrait = Portrait();
  const Vec2 ref = portrait ? portraitResolution : referenceResolution;
  // scaleScreen_ starts at -1, so the first call computes. Each input of the formula has to be
  // compared here, or a change to it would return the old scale.
  if (screen == scaleScreen_ && ref == scaleReference_ && matchWidthOrHeight == scaleMatch_ && scaleMode == scaleMode_ &&
      portrait == scalePortrait_)
    return scale_;
  float rw = ref.x > 0 ? ref.x : 1920;
  float rh = ref.y > 0 ? ref.y : 1080;
  // Logarithms let opposite errors cancel: a 3840x540 screen against 1920x1080 gives lw = 1 and lh
  // = -1, so a match of 0.5 yields 2^0 = 1. By aspect the smaller wins: 2^-1 = 0.5, and the 1080
  // units of height fit in 540 pixels.
  float lw = std::log2(screen.x / rw), lh = std::log2(screen.y / rh);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  scaleScreen_ = screen;
  scaleReference_ = ref;
  scaleMatch_ = matchWidthOrHeight;
  scaleMode_ = scaleMode;
  scalePortrait_ = portrait;
  scale_ = scaleMode == CanvasScaleMode::MatchByAspect || portrait ? std::exp2(std::min(lw, lh)) : std::exp2(lw + (lh - lw) * m);
  return scale_;
}

Vec2 Canvas::CanvasSize() const {
  float s = ScaleFactor();
  return {Screen::Width() / s, Screen::Height() / s};
}

void Canvas::OnCreate() { RectTransform::Require(gameObject()); }

void Canvas::OnEnable() {
  if (transform().Parent()) return;
  detail::Registry::Enlist(*this);
  Overlay::Register(*this);
}

void Canvas::OnDisable() {
  detail::Registry::Delist(*this);
  Overlay::Unregister(*this);
  // With no canvas left (scene change, shutdown) nothing pressed or hovered survives.
  if (detail::Registry::Listed<Canvas>().empty()) EventSystem::Reset();
}

void Canvas::OnFrame() { EventSystem::Process(); }

std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> out = detail::Registry::Listed<Canvas>();
  // Canvases of equal order keep the order the registry lists them in.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void Canvas::Layout() {
  // Comes before Refresh, so that a RectTransform added here is in the list and node 0 has a
  // rectangle.
  auto& root = RectTransform::Require(gameObject());
  float s = ScaleFactor();
  Vec3 want{Screen::Width() * root.pivot.x, Screen::Height() * root.pivot.y, transform().LocalPosition().z};
  if (!(transform().LocalPosition() == want)) transform().SetLocalPosition(want);
  if (!(transform().LocalScale() == Vec3{s, s, 1})) transform().SetLocalScale({s, s, 1});
  if (transform().LocalRotation() != 0) transform().SetLocalRotation(0);
  Refresh();
  // Parents come before their children: each element is placed in its parent's rectangle as just
  // worked out, without looking its parents up again. An upright screen switches elements to
  // their portrait placement first, so a turned window re-flows at once.
  const bool portrait = Portrait();
  const UiRect screen{{0, 0}, {float(Screen::Width()), float(Screen::Height())}};
  std::vector<UiRect>& rects = rects_;
  rects.resize(nodes_.size());
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    if (n.placement) n.placement->Apply(portrait);
    // Leaves an old value in rects[i], which is not read: children look at up->rect first.
    if (!n.rect) continue;
    const Node* up = n.parent >= 0 ? &nodes_[static_cast<std::size_t>(n.parent)] : nullptr;
    const UiRect parent = up && up->rect ? rects[static_cast<std::size_t>(n.parent)] : screen;
    rects[i] = i == 0 ? n.rect->Rect() : n.rect->RectIn(parent);
    if (i > 0) n.rect->LayoutIn(parent);
  }
}

void Canvas::Walk(const std::function<void(GameObject&, const UiContext&)>& visit) {
  Visit([&](const Node& n, const UiContext& ctx) { visit(*n.object, ctx); });
}

void Canvas::Visit(const std::function<void(const Node&, const UiContext&)>& visit) {
  if (!gameObject().ActiveInHierarchy()) return;
  Refresh();
  // A visitor may switch objects off or destroy them: those and what lies below are skipped; the
  // list is not made again until the walk is over.
  // The scratch lists are the canvas's own unless a visitor walks the canvas again.
  std::vector<UiContext> ownCtx;
  std::vector<char> ownSkipped;
  std::vector<UiContext>& ctx = walking_ > 0 ? ownCtx : ctx_;
  std::vector<char>& skipped = walking_ > 0 ? ownSkipped : skipped_;
  ctx.assign(nodes_.size(), UiContext{});
  skipped.assign(nodes_.size(), 0);
  ++walking_;
  // Counts down in a destructor, so the list can be made again even after a visitor throws.
  struct Done {
    int& walking;
    ~Done() { --walking; }
  } done{walking_};
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    const bool parentSkipped = n.parent >= 0 && skipped[static_cast<std::size_t>(n.parent)];
    if (parentSkipped || !n.object->ActiveSelf() || n.object->DestroyPending()) {
      skipped[i] = 1;
      continue;
    }
    UiContext c = n.parent >= 0 ? ctx[static_cast<std::size_t>(n.parent)] : UiContext{};
    for (CanvasGroup* g : n.groups) c = c.With(*g);
    ctx[i] = c;
    visit(n, c);
  }
}

bool Canvas::Matches() const {
  std::size_t next = 0;
  // The count catches elements gone from the end: with nodes for the root, A and B, and B now
  // switched off, the walk succeeds but stops at 2 of 3.
  return MatchesFrom(gameObject(), next) && next == nodes_.size();
}

bool Canvas::MatchesFrom(const GameObject& o, std::size_t& next) const {
  // Has to skip the same objects and take children in the same order as BuildFrom, or an unchanged
  // branch would look stale at each Refresh.
  if (!o.ActiveSelf() || o.DestroyPending()) return true;
  if (next >= nodes_.size() || nodes_[next].object != &o || nodes_[next].signature != detail::ComponentSignature(o))
    return false;
  ++next;
  for (const Transform* c : o.transform().Children())
    if (!MatchesFrom(c->gameObject(), next)) return false;
  return true;
}

void Canvas::Refresh() {
  if (walking_ > 0 || (!nodes_.empty() && Matches())) return;
  nodes_.clear();
  BuildFrom(gameObject(), -1);
}

void Canvas::BuildFrom(GameObject& o, int parent) {
  if (!o.ActiveSelf() || o.DestroyPending()) return;
  Node n{&o, parent, detail::ComponentSignature(o), RectTransform::Of(o), o.GetComponent<PortraitPlacement>(),
         o.GetComponents<CanvasGroup>(), {}};
  for (const auto& c : o.Components())
    if (auto* d = dynamic_cast<UiDrawable*>(c.get())) n.drawables.emplace_back(c.get(), d);
  nodes_.push_back(std::move(n));
  // An index, not a pointer, since nodes_ may move its elements as the children are added.
  const int self = static_cast<int>(nodes_.size() - 1);
  for (Transform* c : o.transform().Children()) BuildFrom(c->gameObject(), self);
}

void Canvas::DrawOverlay(DrawList& list, int /*width*/, int height) {
  Layout();
  // Canvas space is screen pixels with y up; devices count rows down.
  const Affine2 flip{1, 0, 0, -1, 0, static_cast<float>(height)};
  Visit([&](const Node& n, const UiContext& ctx) {
    // Leaves out this node alone: a group further down that ignores its parents can start again
    // with a visible alpha.
    if (ctx.alpha <= 0) return;
    // The flip is applied last: with a height of 1080, a point at y = 1000 lands on row 80.
    const Affine2 m = flip * WorldMatrix(n.object->transform());
    for (auto [c, d] : n.drawables)
      if (c->Enabled() && !c->IsDestroyPending()) d->DrawUI(list, m, ctx.alpha);
  });
}

}  // namespace engine
