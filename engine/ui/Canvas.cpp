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

namespace engine {

bool Canvas::Portrait() const {
  return portraitResolution.x > 0 && portraitResolution.y > 0 && Screen::Height() > Screen::Width();
}

float Canvas::ScaleFactor() const {
  const Vec2 ref = Portrait() ? portraitResolution : referenceResolution;
  float rw = ref.x > 0 ? ref.x : 1920;
  float rh = ref.y > 0 ? ref.y : 1080;
  float lw = std::log2(Screen::Width() / rw), lh = std::log2(Screen::Height() / rh);
  if (scaleMode == CanvasScaleMode::MatchByAspect || Portrait()) return std::exp2(std::min(lw, lh));
  float m = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(lw + (lh - lw) * m);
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
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void Canvas::Layout() {
  auto& root = RectTransform::Require(gameObject());
  float s = ScaleFactor();
  Vec3 want{Screen::Width() * root.pivot.x, Screen::Height() * root.pivot.y, transform().LocalPosition().z};
  if (!(transform().LocalPosition() == want)) transform().SetLocalPosition(want);
  if (!(transform().LocalScale() == Vec3{s, s, 1})) transform().SetLocalScale({s, s, 1});
  if (transform().LocalRotation() != 0) transform().SetLocalRotation(0);
  const bool portrait = Portrait();
  Walk([portrait](GameObject& o, const UiContext&) {
    if (auto* p = o.GetComponent<PortraitPlacement>()) p->Apply(portrait);
    if (auto* r = RectTransform::Of(o)) r->Layout();
  });
}

void Canvas::Walk(const std::function<void(GameObject&, const UiContext&)>& visit) {
  if (!gameObject().ActiveInHierarchy()) return;
  WalkFrom(gameObject(), UiContext{}, visit);
}

void Canvas::WalkFrom(GameObject& o, UiContext ctx, const std::function<void(GameObject&, const UiContext&)>& visit) {
  if (!o.ActiveSelf() || o.DestroyPending()) return;
  for (auto* g : o.GetComponents<CanvasGroup>()) ctx = ctx.With(*g);
  visit(o, ctx);
  auto children = o.transform().Children();  // a visitor may re-parent
  for (Transform* c : children) WalkFrom(c->gameObject(), ctx, visit);
}

void Canvas::DrawOverlay(DrawList& list, int /*width*/, int height) {
  Layout();
  // Canvas space is screen pixels with y up; devices count rows down.
  const Affine2 flip{1, 0, 0, -1, 0, static_cast<float>(height)};
  Walk([&](GameObject& o, const UiContext& ctx) {
    if (ctx.alpha <= 0) return;
    for (auto& c : o.Components()) {
      if (!c->Enabled() || c->IsDestroyPending()) continue;
      if (auto* d = dynamic_cast<UiDrawable*>(c.get())) d->DrawUI(list, flip * WorldMatrix(o.transform()), ctx.alpha);
    }
  });
}

}  // namespace engine
